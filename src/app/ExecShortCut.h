#pragma once
// The start-up shortcut: what the command line chose (player kind, start scene,
// stage and start point, story mode, all weapons), carried to the scene master,
// which starts a new game from it.

#include <array>
#include <string>
#include <string_view>

#include "app/scene/SceneId.h"
#include "app/state/PlayerKind.h"

namespace YMB::Debug {

class ExecShortCut {
 public:
  class Impl;
  // The record held by the game state.
  static Impl& instance();
};

class ExecShortCut::Impl {
 public:
  // Stores the stage and reads the named start point ("p1", "p2", "p3", "pb")
  // of that stage from "stage_point.csv".
  void setStage(int stageNumber, const std::string& pointName);
  // Starts a new game from the shortcut (the title starts its own games).
  void execute();

  int stage = -1;
  std::string point;  // the start point's name as given, empty for none
  int startX = -1;    // -1: no start point
  int startY = -1;
  SceneId startScene = SceneId::None;
  bool storyMode = false;
  PlayerKind startKind = PlayerKind::Third;  // the kind the shortcut's game starts with
  bool allWeapons = false;
};

// The start points a stage may name, in the order of their columns in
// "stage_point.csv" (x and y of point k in columns 2 + 2k and 3 + 2k).
inline constexpr std::array<std::string_view, 4> kStartPointNames = {"p1", "p2", "p3", "pb"};

// A start point from the text of "stage_point.csv": lines of comma-separated
// fields, column 0 the stage number, then x and y of "p1" (columns 2, 3), "p2"
// (4, 5), "p3" (6, 7) and "pb" (8, 9). Only the first line of the stage counts;
// its fields are logged. False when it names no such point.
bool FindStartPoint(const std::string& text, int stageNumber, const std::string& pointName, int& x, int& y);
// The named start point of the stage from the player kind's "stage_point.csv";
// x and y stay as they are when the file or the point is missing.
void ReadStartPoint(PlayerKind kind, int stageNumber, const std::string& pointName, int& x, int& y);

}  // namespace YMB::Debug
