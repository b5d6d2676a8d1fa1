#pragma once
// The routines of the character bosses' shot kinds that live in their own file.

#include "enemy/shot/kinds/KindKit.h"

namespace YMB::EnemyShotKinds {

int AfterImage670(EnemyShotStatic& shot, ICtxEnemyShot& face);
int Tornado850(EnemyShotStatic& shot, ICtxEnemyShot& face);
int Storm860(EnemyShotStatic& shot, ICtxEnemyShot& face);
int WindBlade870(EnemyShotStatic& shot, ICtxEnemyShot& face);

}  // namespace YMB::EnemyShotKinds
