/*
 * Provides a component that notes each lifecycle callback it receives and can then run a hook
 * supplied by the test. Recorders of one tree usually share a journal, so the order of entries is
 * the order of calls across objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"

namespace SceneTesting {

// Writes "<object>:<callback>" into a shared journal so tests can compare whole call orders.
class Recorder : public Platform::Reflected<Recorder, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Recorder";
    // Lists the fields that a clone copies. The journal and the hooks are left out, so a cloned
    // recorder writes nowhere and runs no hook.
    static void DescribeFields(Platform::FieldTable<Recorder>& table) {
        table.Field("tag", &Recorder::tag);
        table.Field("peer", &Recorder::peer);
        table.Field("target", &Recorder::target);
    }

    Recorder() = default;
    explicit Recorder(std::vector<std::string>* journal) : journal(journal) {}

    // Not owned; the vector must outlive the recorder. Null turns recording off.
    std::vector<std::string>* journal = nullptr;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onDisable;
    std::string tag;
    Recorder* peer = nullptr;
    Platform::GameObject* target = nullptr;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        // Noted before the hook runs, so whatever the hook causes is written after this entry.
        Note("OnEnable");
        if (onEnable) {
            onEnable(*this);
        }
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) {
            onDisable(*this);
        }
    }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal != nullptr) {
            journal->push_back(Owner().Name() + ":" + what);
        }
    }
};

}  // namespace SceneTesting
