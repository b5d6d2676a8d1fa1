/*
 * Forwards the application shell's requests to the scene factory, script manager, talk system and
 * stage resets, so the shell needs only the IGameServices interface. It keeps no state of its own.
 */
#include "scene/GameLibraryServices.h"

#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "scene/SceneFactory.h"
#include "scene/talk/TalkData.h"
#include "scene/talk/TalkWindow.h"
#include "world/events/StageEvents.h"

namespace YMB {

std::shared_ptr<IScene> GameLibraryServices::createScene(SceneId id) { return SceneFactory::Create(id); }

std::shared_ptr<IScriptHost> GameLibraryServices::createScriptHost() { return std::make_shared<ScriptManager>(); }

void GameLibraryServices::registerScriptLibrary() { Script::RegisterGameLibrary(); }

void GameLibraryServices::loadTalkIni() { Talk::LoadTalkIni(); }

// Renders the text again only if a talk page had already been rendered; otherwise there is nothing
// to restore and the call does nothing.
void GameLibraryServices::restoreTalkText() {
  if (State().talk.pageRendered) Talk::RenderText();
}

void GameLibraryServices::resetPlayerState() { Stage::ResetPlayerState(); }

void GameLibraryServices::resetWeapons() { Stage::ResetWeapons(); }

void GameLibraryServices::resetGameState() { Stage::ResetGameState(); }

}  // namespace YMB
