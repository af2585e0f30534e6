/*
 * Builds bound objects on demand and runs their lifecycle for one scope. The resolve templates
 * call Produce on the scope that owns the binding; it keeps single instances in the binding and
 * lists them in created_. Tick does nothing until Initialize has built and initialized the single
 * objects with lifecycle methods. Dispose ends the scope for good by walking created_ backwards,
 * and the destructor runs it too.
 */
#include "Platform/Inject/Container.h"

#include <algorithm>

#include "Foundation/Log/Guarded.h"

namespace Platform {
namespace {

// The chain of bindings being built, to name a dependency cycle instead of overflowing.
std::vector<std::string>& ResolvingChain() {
    static std::vector<std::string> chain;
    return chain;
}

}  // namespace

using Foundation::Guarded;

Container::~Container() {
    Dispose();
}

std::unique_ptr<Container> Container::CreateChild() {
    auto child = std::make_unique<Container>();
    child->parent_ = this;
    return child;
}

void Container::DropUnreachable(const std::vector<Contract>& dropped) {
    for (const Contract& gone : dropped) {
        // A class bound under two interfaces stays while the other one still lists it. The pointer
        // in gone is only compared, so a binding dropped twice does no harm.
        const bool reachable = std::any_of(contracts_.begin(), contracts_.end(), [&](const auto& entry) {
            return std::any_of(entry.second.begin(), entry.second.end(),
                               [&](const Contract& contract) { return contract.binding == gone.binding; });
        });
        if (!reachable) {
            std::erase_if(bindings_,
                          [&](const std::unique_ptr<Binding>& binding) { return binding.get() == gone.binding; });
        }
    }
}

std::shared_ptr<void> Container::Produce(Binding& binding) {
    // Comes before the disposed_ check, so that objects being disposed can still resolve instances
    // that exist.
    if (binding.lifetime == Lifetime::Single && binding.instance) {
        return binding.instance;
    }
    if (disposed_) {
        throw InjectError("the scope that binds " + binding.typeName + " has ended");
    }
    if (!binding.create) {
        throw InjectError("no factory for " + binding.typeName + ": bind it with FromFactory");
    }
    // If A needs B and B needs A, the second request for A finds its flag set and reports A -> B
    // -> A.
    if (binding.creating) {
        std::string chain;
        for (const auto& name : ResolvingChain()) {
            chain += name + " -> ";
        }
        throw InjectError("circular dependency: " + chain + binding.typeName);
    }
    binding.creating = true;
    ResolvingChain().push_back(binding.typeName);
    std::shared_ptr<void> made;
    try {
        made = binding.create(*this);
    } catch (...) {
        binding.creating = false;
        ResolvingChain().pop_back();
        throw;
    }
    binding.creating = false;
    ResolvingChain().pop_back();
    if (binding.lifetime == Lifetime::Single) {
        binding.instance = made;
        // Listed after the factory returns, so the single objects it resolved come earlier in
        // created_ and are disposed after this one.
        created_.push_back(&binding);
    }
    if (initialized_) {
        RunInitialize(binding, made.get());
    }
    return made;
}

void Container::RunInitialize(Binding& binding, void* object) {
    if (!binding.initialize || (binding.lifetime == Lifetime::Single && binding.initialized)) {
        return;
    }
    // Set before the call, so an Initialize that throws is not run again.
    binding.initialized = binding.lifetime == Lifetime::Single;
    Guarded([&] { binding.initialize(object); });
}

void Container::Initialize() {
    if (initialized_) {
        return;
    }
    // Objects with lifecycle methods exist whether or not anything asked for them.
    for (const auto& binding : bindings_) {
        if (binding->lifetime == Lifetime::Single && (binding->initialize || binding->tick || binding->dispose)) {
            Guarded([&] { Produce(*binding); });
        }
    }
    // Raised only after the builds above, so that they finish before the first Initialize call;
    // objects made from here on get theirs in Produce.
    initialized_ = true;
    for (const auto& binding : bindings_) {
        if (binding->lifetime == Lifetime::Single && binding->instance) {
            RunInitialize(*binding, binding->instance.get());
        }
    }
}

void Container::Tick() {
    if (!initialized_ || disposed_) {
        return;
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& binding = *bindings_[i];
        if (binding.tick && binding.instance) {
            // Keeps the object alive if its Tick ends the scope.
            auto keep = binding.instance;
            Guarded([&] { binding.tick(keep.get()); });
        }
    }
}

void Container::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        Binding& binding = **it;
        if (binding.dispose && binding.instance) {
            Guarded([&] { binding.dispose(binding.instance.get()); });
        }
    }
    // A separate pass, so that each Dispose above can still use the other objects.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        (*it)->instance.reset();
    }
    created_.clear();
}

}  // namespace Platform
