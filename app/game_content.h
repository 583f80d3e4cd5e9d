// GameContent: the game's registry and content library, read and checked once and shared by every run of
// one process. Commands that play many headless runs (verify, demo, explore, solve) load it once and pass it
// to each RunSession, so a run costs only its own play.
//
// Runs made with it must be headless: the sounds are read for virtual devices only. Keep it alive while any
// run made with it lives. Main thread only.
#pragma once

#include <memory>
#include <string>

#include <snoot/audio_device.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/reflect.h>
#include <snoot/template.h>

namespace App {

struct GameContent {
    snoot::TypeRegistry registry;
    std::shared_ptr<snoot::VirtualClips> clips = snoot::MakeVirtualClips();
    snoot::AudioSystem clipLoader{snoot::MakeVirtualAudioDevice(clips)};  // fills `clips`
    std::unique_ptr<snoot::ContentLibrary> library;
    std::string scene;                      // the scene file the runs load (relative to the content folder)
    const snoot::Template* main = nullptr;  // that scene, loaded
};

// Registers every type, loads `scene` (or the demo scene where a content folder has no main scene) and all it
// needs. Null with the error line when that fails.
std::unique_ptr<GameContent> LoadGameContent(const std::string& contentDir, const std::string& scene,
                                             std::string* error);

// The scene file a run of `scene` loads from `contentDir`: the demo scene where that folder has no main
// scene.
std::string SceneFile(const std::string& contentDir, const std::string& scene);

// Every loadable class of the executable: the game's and the demo's.
void RegisterAll(snoot::TypeRegistry& registry);

}  // namespace App
