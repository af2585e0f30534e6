/*
 * Moves scenes through loading, running and unloading, one step per frame. A load request waits in
 * loads_; one Update builds its objects from JSON and the next makes the scene and its scope and
 * fills them. Unload requests wait for EndFrame, and their completions for the following Update.
 * Each queue is moved to a local variable before it is worked through, so callbacks can make new
 * requests without disturbing the loop.
 */
#include "Platform/Scene/SceneManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"
#include "Platform/Services/JsonText.h"
#include "Platform/Templates/TemplateLoader.h"

namespace Platform {

SceneManager::SceneManager(TemplateLoader& templates, Container& applicationScope)
    : templates_(templates), applicationScope_(applicationScope) {}

// Goes from the newest scene back. A host scene is in the list before any scene whose scope is a
// child of its own, so the child scopes are disposed first.
SceneManager::~SceneManager() {
    while (!scenes_.empty()) {
        Unload(scenes_.back());
        scenes_.pop_back();
    }
}

// Registering a name again replaces its function. The name must be known by the time Build reads a
// scene that uses it.
void SceneManager::RegisterCompositionRoot(std::string name, CompositionRoot root) {
    roots_[std::move(name)] = std::move(root);
}

// Only queues the request, so a bad name shows up later, in the operation's error. The completion
// is not called for a failed load.
std::shared_ptr<const SceneOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode,
                                                                   std::function<void(Scene&)> completion) {
    auto operation = std::make_shared<SceneOperation>();
    operation->sceneName_ = std::move(name);
    loads_.push_back(PendingLoad{operation, mode, std::move(completion), {}, {}, false});
    return operation;
}

std::shared_ptr<const SceneOperation> SceneManager::LoadFirstSceneAlone(std::function<void(Scene&)> completion) {
    if (sceneList_.empty()) {
        throw std::logic_error("no scene list: SetSceneList first");
    }
    return LoadSceneAsync(sceneList_.front(), LoadSceneMode::Single, std::move(completion));
}

// A scene that is not loaded gives an operation that is already done and carries an error, and the
// completion is dropped.
std::shared_ptr<const SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name,
                                                                     std::function<void()> completion) {
    auto operation = std::make_shared<SceneOperation>();
    operation->sceneName_ = std::string(name);
    if (GetScene(name) == nullptr) {
        operation->error_ = fmt::format("scene \"{}\" is not loaded", name);
        operation->done_ = true;
        Foundation::Log::Warning("UnloadSceneAsync: {}", operation->error_);
        return operation;
    }
    unloads_.push_back(PendingUnload{operation, std::move(completion)});
    return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
    Loaded loaded;
    // With "Boot" as host, "Boot" itself gets a child of the application scope, while "Menu" gets
    // a child of Boot's scope if Boot is loaded and of the application's if not.
    Scene* host = hostScene_.empty() || name == hostScene_ ? nullptr : GetScene(hostScene_);
    loaded.scope = host != nullptr ? ScopeOf(*host)->CreateChild() : applicationScope_.CreateChild();
    loaded.scene = std::make_unique<Scene>(std::move(name));
    // The reference outlives the move into scenes_ because the scene itself is on the heap.
    Scene& scene = *loaded.scene;
    scenes_.push_back(std::move(loaded));
    if (active_ == nullptr) {
        active_ = &scene;
    }
    return scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& loaded : scenes_) {
        result.push_back(loaded.scene.get());
    }
    return result;
}

// If several scenes share a name, the one loaded first is found.
Scene* SceneManager::GetScene(std::string_view name) const {
    for (const auto& loaded : scenes_) {
        if (loaded.scene->Name() == name) {
            return loaded.scene.get();
        }
    }
    return nullptr;
}

// The scope lookup serves as the test for being loaded; it compares addresses, so another scene
// with the same name does not pass.
void SceneManager::SetActiveScene(Scene& scene) {
    if (ScopeOf(scene) == nullptr) {
        throw std::logic_error(fmt::format("SetActiveScene: \"{}\" is not loaded", scene.Name()));
    }
    active_ = &scene;
}

Container* SceneManager::ScopeOf(const Scene& scene) const {
    for (const auto& loaded : scenes_) {
        if (loaded.scene.get() == &scene) {
            return loaded.scope.get();
        }
    }
    return nullptr;
}

// Marking the operation done is what makes Update drop the load instead of queuing it again.
void SceneManager::Fail(PendingLoad& load, const std::string& message) {
    load.operation->error_ = message;
    load.operation->done_ = true;
    load.objects.clear();
    Foundation::Log::Exception(std::runtime_error(message));
}

// Reads and checks the description without touching the loaded scenes, so a failed Single load
// leaves them in place. Both keys are optional: an empty JSON object gives an empty scene.
void SceneManager::Build(PendingLoad& load) {
    const std::string& name = load.operation->sceneName_;
    const std::string path = "Scenes/" + name;
    std::string text;
    try {
        text = templates_.Folder().ReadText(path);
    } catch (const std::exception& error) {
        Fail(load, fmt::format("scene \"{}\": {}", name, error.what()));
        return;
    }
    const std::string file = path + ".json";
    try {
        const auto description = ParseJsonText(text);
        if (!description.is_object()) {
            throw TemplateError(file + ": a scene is a JSON object");
        }
        for (const auto& item : description.items()) {
            if (item.key() != "compositionRoot" && item.key() != "objects") {
                throw TemplateError(fmt::format("{}: unknown key \"{}\"", file, item.key()));
            }
        }
        if (const auto root = description.find("compositionRoot"); root != description.end()) {
            if (!root->is_string()) {
                throw TemplateError(file + ": \"compositionRoot\" must be a name");
            }
            load.compositionRoot = root->get<std::string>();
            // Checked before any object is built, so that Finish can look the name up again with
            // at().
            if (!roots_.contains(load.compositionRoot)) {
                throw TemplateError(
                    fmt::format("{}: no composition root is registered as \"{}\"", file, load.compositionRoot));
            }
        }
        if (const auto objects = description.find("objects"); objects != description.end()) {
            if (!objects->is_array()) {
                throw TemplateError(file + ": \"objects\" must be an array");
            }
            load.objects = templates_.BuildAll(*objects, file);
        }
    } catch (const nlohmann::json::exception& error) {
        Fail(load, fmt::format("{}: not valid JSON: {}", file, error.what()));
        return;
    } catch (const TemplateError& error) {
        Fail(load, error.what());
        return;
    }
    // Reached only on success; it sends the next Advance to Finish.
    load.built = true;
}

// The order matters: old scenes go first, the objects are in the scene before the composition root
// runs, and the scope is initialized only after the root has made its bindings.
void SceneManager::Finish(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
            Unload(scenes_.back());
            scenes_.pop_back();
        }
        active_ = nullptr;
    }
    Scene& scene = CreateScene(load.operation->sceneName_);
    if (load.mode == LoadSceneMode::Single) {
        active_ = &scene;
    }
    for (auto& object : load.objects) {
        scene.AddRoot(std::move(object));
    }
    load.objects.clear();
    Container& scope = *ScopeOf(scene);
    if (!load.compositionRoot.empty()) {
        SceneContext context{scene, scope, *this};
        Foundation::Guarded([&] { roots_.at(load.compositionRoot)(context); });
    }
    scope.Initialize();
    // Set before the completion, which thus sees a finished operation.
    load.operation->done_ = true;
    if (load.completion) {
        Foundation::Guarded([&] { load.completion(scene); });
    }
}

void SceneManager::Advance(PendingLoad& load) {
    if (!load.built) {
        Build(load);
    } else {
        Finish(load);
    }
}

void SceneManager::Update() {
    // Loads requested by these completions are still built in this Update, because loads_ is taken
    // only afterwards.
    auto completions = std::move(completions_);
    completions_.clear();
    for (auto& completion : completions) {
        Foundation::Guarded(completion);
    }
    // Loads requested during this step start on the next frame.
    auto loads = std::move(loads_);
    loads_.clear();
    for (auto& load : loads) {
        Advance(load);
        // A load that was just built goes back for its second step. One requested during frame 1's
        // scene updates is built in frame 2 and finished in frame 3, where its scene also gets its
        // first Update.
        if (!load.operation->done_) {
            loads_.push_back(std::move(load));
        }
    }
    ForEachLoaded([](Scene& scene, Container&) { scene.Update(); });
    // Scopes tick only after all the scenes have been updated.
    ForEachLoaded([](Scene&, Container& scope) { scope.Tick(); });
}

void SceneManager::LateUpdate() {
    ForEachLoaded([](Scene& scene, Container&) { scene.LateUpdate(); });
}

void SceneManager::EndFrame() {
    ForEachLoaded([](Scene& scene, Container&) { scene.EndFrame(); });
    // Taken after the scenes' own destruction, so an unload requested by those callbacks still
    // happens this frame; one requested while unloading waits for the next.
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& unload : unloads) {
        // Searched again by name because the scene may have gone since the request, for example
        // through a Single load. The operation still ends as done and its completion runs.
        const auto at = std::find_if(scenes_.begin(), scenes_.end(),
                                     [&](const Loaded& l) { return l.scene->Name() == unload.operation->sceneName_; });
        if (at != scenes_.end()) {
            Unload(*at);
            scenes_.erase(at);
        }
        unload.operation->done_ = true;
        if (unload.completion) {
            completions_.push_back(std::move(unload.completion));
        }
    }
    // Unloading the active scene leaves none active, so the oldest remaining one takes over.
    if (active_ == nullptr && !scenes_.empty()) {
        active_ = scenes_.front().scene.get();
    }
}

// Objects are destroyed while the scope still works, so their callbacks can use what it holds. The
// entry is left with null pointers, and the caller must remove it before anything walks scenes_
// again.
void SceneManager::Unload(Loaded& loaded) {
    if (active_ == loaded.scene.get()) {
        active_ = nullptr;
    }
    loaded.scene->Clear();
    loaded.scope->Dispose();
    loaded.scene.reset();
    loaded.scope.reset();
}

}  // namespace Platform
