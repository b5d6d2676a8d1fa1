#pragma once
// What a searched node tells the coordinator after its move: one line on the
// shared report pipe, short enough (under PIPE_BUF) for every worker's write
// to arrive whole. And how the coordinator ranks nodes by it.

#include <optional>
#include <string>
#include <vector>

namespace YMB::Search {

struct NodeReport {
  int id = 0;
  int pid = 0;
  // The run went on through the move; false when it ended in it (the scenes
  // emptied) or the node could not start.
  bool live = false;
  bool cleared = false;
  bool defeated = false;
  int lives = 0;
  int life = 0;
  // -1 when no boss is present.
  int bossLife = -1;
  int enemyLife = 0;
  long long frames = 0;
  // The player's x and y on the last digest line (y grows downward).
  int playerX = 0;
  int playerY = 0;
  // The last digest line: equal lines are the same game state.
  std::string digest;
};

// The player's x and y on a digest line: its third and fourth fields.
int DigestPlayerX(const std::string& digest);
int DigestPlayerY(const std::string& digest);

// "node ID PID live|ended cleared defeated lives life boss enemies frames x | DIGEST\n"
std::string ReportLine(const NodeReport& report);
// Empty when the line is no report.
std::optional<NodeReport> ParseReportLine(const std::string& line);

// How much each thing counts in a node's rank.
struct Weights {
  double boss = 4;
  double enemy = 2;
  double life = 1;
  double x = 0;
  // How high the player stands: a weak spot above the floor is reached by
  // climbing, which no other count rewards until the first hit.
  double height = 0;
};
// "boss=4,enemy=2,life=1,x=0,height=0", any of them, in any order; false
// with a reason.
bool ParseWeights(const std::string& text, Weights& weights, std::string& error);

// When the search stops: the stage cleared, the boss's defeat begun, the
// enemies' life at or below a bound, or the player at or right of an x.
struct Goal {
  enum class Kind { Cleared, Defeated, EnemyLife, PlayerX } kind = Kind::Cleared;
  int bound = 0;
};
// "cleared", "defeated", "enemy-life=N" or "x=N"; false with a reason.
bool ParseGoal(const std::string& text, Goal& goal, std::string& error);
bool Reached(const Goal& goal, const NodeReport& report);

// A node whose player lost a life (or whose run ended) is out of the search.
bool Kept(const NodeReport& report, int startLives);
// Higher is better: the stage cleared, then the boss's defeat, then the
// boss's and the enemies' life lost, the player's life, how far right and
// how high.
double Score(const NodeReport& report, const Weights& weights);
// The best first; nodes of equal score in the order their moves were tried
// (their ids), not in the order their processes happened to report, so the
// same search finds the same buttons however its jobs finish.
void RankNodes(std::vector<NodeReport>& nodes, const Weights& weights);

}  // namespace YMB::Search
