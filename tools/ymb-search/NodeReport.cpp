/*
 * Carries a node's state between processes as one line of text and judges it on arrival.
 * ReportLine and ParseReportLine are the two ends of that format; Kept, Score, RankNodes and
 * Reached then work on the parsed report, steered by the weights and the goal read from option
 * text.
 */
#include "NodeReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace YMB::Search {
namespace {

// A cleared run outranks a defeated boss, and either outranks the weighted terms, as long as those
// stay well below 1e8.
constexpr double kClearedScore = 1e9;
constexpr double kDefeatedScore = 1e8;

// The whole text has to be used: "12a" is refused, though `value` is then already 12. stoi's
// exceptions for no number or overflow become false.
bool ParseInt(const std::string& text, int& value) {
  std::size_t used = 0;
  try {
    value = std::stoi(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

}  // namespace

// Reads the third field, and DigestPlayerY the fourth: "120 3 45 -7" gives 45 and -7. A digest too
// short gives 0.
int DigestPlayerX(const std::string& digest) {
  std::istringstream fields(digest);
  long long frame = 0;
  int scene = 0, x = 0;
  return fields >> frame >> scene >> x ? x : 0;
}

int DigestPlayerY(const std::string& digest) {
  std::istringstream fields(digest);
  long long frame = 0;
  int scene = 0, x = 0, y = 0;
  return fields >> frame >> scene >> x >> y ? y : 0;
}

// The field order has to match ParseReportLine. playerY is not written, since the reader takes it
// from the digest.
std::string ReportLine(const NodeReport& report) {
  std::ostringstream line;
  line << "node " << report.id << ' ' << report.pid << ' ' << (report.live ? "live" : "ended") << ' '
       << report.cleared << ' ' << report.defeated << ' ' << report.lives << ' ' << report.life << ' '
       << report.bossLife << ' ' << report.enemyLife << ' ' << report.frames << ' ' << report.playerX << " | "
       << report.digest << '\n';
  return line.str();
}

std::optional<NodeReport> ParseReportLine(const std::string& line) {
  // The first " | " is the split, so the digest may hold spaces and further bars.
  const std::size_t bar = line.find(" | ");
  if (bar == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(0, bar));
  std::string word, state;
  NodeReport report;
  if (!(fields >> word >> report.id >> report.pid >> state >> report.cleared >> report.defeated >> report.lives >>
        report.life >> report.bossLife >> report.enemyLife >> report.frames >> report.playerX) ||
      word != "node")
    return std::nullopt;
  report.live = state == "live";
  report.digest = line.substr(bar + 3);
  while (!report.digest.empty() && report.digest.back() == '\n') report.digest.pop_back();
  report.playerY = DigestPlayerY(report.digest);
  return report;
}

// Weights not named keep their values, and an empty text changes nothing. Items before a bad one
// have already been stored when this returns false.
bool ParseWeights(const std::string& text, Weights& weights, std::string& error) {
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    const std::size_t equals = item.find('=');
    const std::string name = item.substr(0, equals);
    double* const target = name == "boss"     ? &weights.boss
                           : name == "enemy"  ? &weights.enemy
                           : name == "life"   ? &weights.life
                           : name == "x"      ? &weights.x
                           : name == "height" ? &weights.height
                                              : nullptr;
    // Without "=" the name is the whole item, so a bare "boss" finds a target and needs the second
    // test.
    if (target == nullptr || equals == std::string::npos) {
      error = "--weights takes boss=N,enemy=N,life=N,x=N,height=N, not " + item;
      return false;
    }
    try {
      std::size_t used = 0;
      *target = std::stod(item.substr(equals + 1), &used);
      // For "x=0.5" the number has to use 5 - 1 - 1 = 3 characters; the throw sends trailing text
      // to the same error as no number.
      if (used != item.size() - equals - 1) throw std::invalid_argument(item);
    } catch (...) {
      error = "--weights: bad number in " + item;
      return false;
    }
  }
  return true;
}

// "x=1200" sets PlayerX with bound 1200; "cleared=1" and a bare "x" are both refused.
bool ParseGoal(const std::string& text, Goal& goal, std::string& error) {
  const std::size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  if (equals == std::string::npos && (name == "cleared" || name == "defeated")) {
    goal.kind = name == "cleared" ? Goal::Kind::Cleared : Goal::Kind::Defeated;
    return true;
  }
  if (equals != std::string::npos && (name == "enemy-life" || name == "x") &&
      ParseInt(text.substr(equals + 1), goal.bound)) {
    goal.kind = name == "x" ? Goal::Kind::PlayerX : Goal::Kind::EnemyLife;
    return true;
  }
  error = "--until takes cleared, defeated, enemy-life=N or x=N, not " + text;
  return false;
}

// Enemy life has to fall to the bound or below, x to rise to it or above. A new Kind without a
// case here would never be reached.
bool Reached(const Goal& goal, const NodeReport& report) {
  switch (goal.kind) {
    case Goal::Kind::Cleared:
      return report.cleared;
    case Goal::Kind::Defeated:
      return report.defeated;
    case Goal::Kind::EnemyLife:
      return report.enemyLife <= goal.bound;
    case Goal::Kind::PlayerX:
      return report.playerX >= goal.bound;
  }
  return false;
}

bool Kept(const NodeReport& report, int startLives) {
  return report.live && report.lives >= startLives && report.life > 0;
}

// Best first. Equal scores go by lower id, because the nodes come in order of arrival, which can
// differ between runs.
void RankNodes(std::vector<NodeReport>& nodes, const Weights& weights) {
  std::sort(nodes.begin(), nodes.end(), [&](const NodeReport& a, const NodeReport& b) {
    const double scoreA = Score(a, weights);
    const double scoreB = Score(b, weights);
    return scoreA != scoreB ? scoreA > scoreB : a.id < b.id;
  });
}

double Score(const NodeReport& report, const Weights& weights) {
  double score = 0;
  if (report.cleared) score += kClearedScore;
  if (report.defeated) score += kDefeatedScore;
  // A boss life below 0 counts as 0, or it would add to the score. With boss=10, life=1 and the
  // other weights 0, boss life 12 and life 20 give -120 + 20 = -100.
  score -= weights.boss * (report.bossLife > 0 ? report.bossLife : 0);
  score -= weights.enemy * report.enemyLife;
  score += weights.life * report.life;
  score += weights.x * report.playerX;
  score -= weights.height * report.playerY;
  return score;
}

}  // namespace YMB::Search
