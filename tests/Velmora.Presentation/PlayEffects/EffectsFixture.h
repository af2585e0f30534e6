#pragma once

#include <memory>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/UITypes.h"
#include "Velmora.Presentation/Play/Effects/EffectsTypes.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"
#include "Velmora.Presentation/Play/Highway/HighwayTypes.h"

namespace Velmora::Presentation::Testing {

// A headless scene over the shipped resources, with the game's play types registered.
struct EffectsScene {
    EffectsScene() : host({320, 180}), loader(Platform::ResourceFolder(Platform::ResourceFolder::DefaultRoot())) {
        auto& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterRender3DTypes(types);
        Platform::RegisterUITypes(types);
        Platform::RegisterAnimationTypes(types);
        RegisterHighwayTypes(types);
        RegisterPlayEffectsTypes(types);
    }

    // A shipped template, added to the scene as a root.
    Platform::GameObject& Add(std::string_view resourcePath) {
        return host.GetScene().AddRoot(loader.Instantiate(resourcePath));
    }

    Platform::HeadlessHost host;
    Platform::TemplateLoader loader;
};

// The shipped pool, filled with `count` effects of every kind.
struct PoolScene : EffectsScene {
    explicit PoolScene(int count = 2) {
        pool = Add("Play/Effects/NoteEffects").GetComponent<NoteEffectPool>();
        NoteEffectCounts counts{};
        counts.fill(count);
        pool->Fill(loader, counts);
    }
    NoteEffectPool* pool = nullptr;
};

}  // namespace Velmora::Presentation::Testing
