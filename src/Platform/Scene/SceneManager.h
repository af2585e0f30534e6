#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/FrameLoop.h"
#include "Platform/Inject/Container.h"
#include "Platform/Scene/Scene.h"

namespace Platform {

class TemplateLoader;
class SceneManager;

// What a scene's composition root works with while it builds the scene's scope.
struct SceneContext {
    Scene& scene;
    Container& container;  // the scene's own scope, a child of the application's
    SceneManager& scenes;
};
using CompositionRoot = std::function<void(SceneContext&)>;

enum class LoadSceneMode { Additive, Single };

// The progress of one scene load or unload. Done on a later frame than the request.
class SceneOperation {
public:
    const std::string& SceneName() const { return sceneName_; }
    bool IsDone() const { return done_; }
    // Set when the load failed (and was logged); the scene is then not loaded.
    const std::string& Error() const { return error_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool done_ = false;
    std::string error_;
};

// Named scenes described by JSON resources "Scenes/<name>":
//   { "compositionRoot": "TitleSceneInstaller",
//     "objects": [ { "template": "UI/TitleView" }, { "name": "Camera", "transform": { ... } } ] }
// "objects" are the scene's root objects in the template format (TemplateLoader.h);
// "compositionRoot" (optional) names a function registered with RegisterCompositionRoot that
// binds the scene's classes into its scope. Loading takes two frames: the frame after the
// request reads and builds the objects, the next one adds them to the scene, runs the
// composition root, initializes the scope and calls the completion. Unloading happens at the
// end of the frame: objects are destroyed with their callbacks, then the scope is disposed.
class SceneManager final : public IFrameParticipant {
public:
    SceneManager(TemplateLoader& templates, Container& applicationScope);
    ~SceneManager() override;

    void RegisterCompositionRoot(std::string name, CompositionRoot root);

    // The game's scenes in order; the first is the boot scene.
    void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    const std::vector<std::string>& SceneList() const { return sceneList_; }
    // While the named scene is loaded, every scene loaded beside it gets its scope as parent
    // instead of the application's, so what that scene's composition root binds lives exactly
    // as long as it does: the game's boot scene holds the application's objects, and loading
    // it alone again drops all of them.
    void SetHostScene(std::string name) { hostScene_ = std::move(name); }

    std::shared_ptr<const SceneOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Additive,
                                                         std::function<void(Scene&)> completion = {});
    // The first scene of the list alone, replacing every loaded scene.
    std::shared_ptr<const SceneOperation> LoadFirstSceneAlone(std::function<void(Scene&)> completion = {});
    std::shared_ptr<const SceneOperation> UnloadSceneAsync(std::string_view name,
                                                           std::function<void()> completion = {});

    // A scene made in code (tests, tools): loaded at once with its own scope.
    Scene& CreateScene(std::string name);

    std::vector<Scene*> LoadedScenes() const;
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene* GetScene(std::string_view name) const;
    // Where objects made by code without a scene of their own go; the first loaded scene
    // unless set.
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene);
    Container* ScopeOf(const Scene& scene) const;

    void Update() override;
    void LateUpdate() override;
    void EndFrame() override;

private:
    struct Loaded {
        std::unique_ptr<Container> scope;  // destroyed after the scene
        std::unique_ptr<Scene> scene;
    };
    struct PendingLoad {
        std::shared_ptr<SceneOperation> operation;
        LoadSceneMode mode;
        std::function<void(Scene&)> completion;
        std::string compositionRoot;
        std::vector<std::unique_ptr<GameObject>> objects;
        bool built = false;
    };
    struct PendingUnload {
        std::shared_ptr<SceneOperation> operation;
        std::function<void()> completion;
    };

    // The scenes loaded when the walk starts, by index rather than on a copy: scenes are
    // unloaded only outside the walks (at the end of the frame or when a load completes), and
    // one made in code during a walk is appended and joins on the next frame.
    template <class F>
    void ForEachLoaded(F&& step) {
        const std::size_t count = scenes_.size();
        for (std::size_t i = 0; i < count && i < scenes_.size(); ++i) {
            // The list may grow (and move) during the step; the scene and its scope stay put.
            step(*scenes_[i].scene, *scenes_[i].scope);
        }
    }

    void Advance(PendingLoad& load);
    void Build(PendingLoad& load);
    void Finish(PendingLoad& load);
    void Unload(Loaded& loaded);
    void Fail(PendingLoad& load, const std::string& message);

    TemplateLoader& templates_;
    Container& applicationScope_;
    std::map<std::string, CompositionRoot, std::less<>> roots_;
    std::vector<std::string> sceneList_;
    std::string hostScene_;
    std::vector<Loaded> scenes_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    std::vector<std::function<void()>> completions_;  // run at the start of the next Update
};

}  // namespace Platform
