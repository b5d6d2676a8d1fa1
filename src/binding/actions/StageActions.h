#pragma once
// The actions through which scripts push and freeze the player, leave the
// stage, read the game's progress, request story talks and run a boss fight.
// Most act only for the enemy kind (or the enemy shot); on the other kinds
// they do nothing, so any script may call them.

#include <array>
#include <string_view>

#include "binding/actions/ActionTarget.h"
#include "script/runtime/values/Any.h"

namespace YMB::Action {

void PushPlayer(ActionTarget& target, double dx);
void PushPlayerY(ActionTarget& target, double y, double x);
void CenterWindEffect(ActionTarget& target, int parameter);
void Freeze(ActionTarget& target, int frames);
void ExitStage(ActionTarget& target);

bool ChkWelmMode();
bool ChkPrologue();
bool ChkEquip(int weapon);
bool ChkStory();
int GetTalk();

// Asks for the talk by the story rules. The answer: 0 for the story's own
// choices, what the talk request answered for any other id, 102 when talk
// 102 was shown already, and a short id itself when it asks for nothing
// (outside story mode or while not armed).
int Talk(ActionTarget& target, int n);
// 1..5 name the boss pieces; any other number plays nothing.
const char* BossBgmName(int number);
void PlayBgm(ActionTarget& target, int number);
void SetBossRush(ActionTarget& target, int index);
void SetCruelLife(ActionTarget& target, int life);
void SetBoss(ActionTarget& target);
void SetExplosionMidBoss(ActionTarget& target);
void StartBossBattle(ActionTarget& target);
void LoseBossBattle(ActionTarget& target);
// The battle ends with the burst's rings; 1 when they were made.
int EndBossBattle(ActionTarget& target, int burstParameter);
void EndBossBattleBig(ActionTarget& target);
void EndLastStage(ActionTarget& target);
void EndOpBattle(ActionTarget& target);
bool EndOpStage(ActionTarget& target, int row);
void EffectStar(ActionTarget& target);

// "normal" 4, "strong" 5, "invincible" 0, "through" 1, "boss" 3; -1 for any other text.
int DefenceTypeCode(std::string_view name);
void SetDefenceType(ActionTarget& target, std::string_view name);
// The ten weapon keys' values of a Map: absent, null, undefined or false keep.
std::array<int, 10> DefenceValues(const moss::Any& map);
std::array<float, 10> GuardValues(const moss::Any& map);
void SetDefences(ActionTarget& target, const moss::Any& map);
void SetGuards(ActionTarget& target, const moss::Any& map);
void SetMoveWall(ActionTarget& target, bool moveWall, bool through, bool player);

}  // namespace YMB::Action
