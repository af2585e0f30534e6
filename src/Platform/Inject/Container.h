#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Foundation/Diagnostics/TypeName.h"

namespace Platform {

class InjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A class lists the interfaces it is bound under with BindInterfacesTo:
//     class UserRepository : public IUserRepository, public IUserReader {
//     public:
//         using Interfaces = InterfaceList<IUserRepository, IUserReader>;
//     };
template <class... I>
struct InterfaceList {};

enum class Lifetime { Single, Transient };

class Container;

namespace Detail {
template <class T>
concept HasInitialize = requires(T& t) {
    t.Initialize();
};
template <class T>
concept HasTick = requires(T& t) {
    t.Tick();
};
template <class T>
concept HasDispose = requires(T& t) {
    t.Dispose();
};
}  // namespace Detail

// The dependency-injection container of one scope: the application's, or a scene's child of
// it. Composition roots bind classes; the classes' factories name each collaborator:
//     c.BindInterfacesTo<UserRepository>().FromFactory([](Container& c) {
//         return std::make_shared<UserRepository>(c.Resolve<IFileDataStore>());
//     });
//     c.Bind<SceneTransitioner>().AsSelf().AsTransient();
// A binding is one shared instance (Single, the default) or one per request (Transient).
// A factory resolves from the scope that holds its binding, so an application-scope object
// never sees a scene's bindings; a scene resolves its own bindings first, then the parent's.
//
// Objects with Initialize(), Tick() or Dispose():
//   Single  — Initialize() scope builds every such instance and calls Initialize on each in
//             binding order (instances made later get it when made); Tick() calls Tick on
//             them in binding order; Dispose() (or the scope's end) calls Dispose in reverse
//             order of creation.
//   Transient — Initialize is called on each new object once the scope is initialized; the
//             requester owns it after that (no Tick, no Dispose).
class Container {
    struct Binding;

public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // A child scope (a scene's): resolves its own bindings first, then this scope's. A child
    // ends before its parent.
    std::unique_ptr<Container> CreateChild();
    Container* Parent() const { return parent_; }

    template <class T>
    class BindingBuilder {
    public:
        BindingBuilder(Container& container, Binding& binding) : container_(container), binding_(binding) {}

        template <class... I>
        BindingBuilder& As() {
            (container_.AddContract<T, I>(binding_), ...);
            return *this;
        }
        BindingBuilder& AsSelf() { return As<T>(); }
        BindingBuilder& AsSingle() {
            binding_.lifetime = Lifetime::Single;
            return *this;
        }
        BindingBuilder& AsTransient() {
            binding_.lifetime = Lifetime::Transient;
            return *this;
        }
        template <class F>
        BindingBuilder& FromFactory(F factory) {
            binding_.create = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> {
                std::shared_ptr<T> made = factory(c);
                if (!made) {
                    throw InjectError("the factory of " + Foundation::TypeNameOf<T>() + " made nothing");
                }
                return made;
            };
            return *this;
        }
        BindingBuilder& FromInstance(std::shared_ptr<T> instance) {
            if (!instance) {
                throw InjectError("no instance given for " + Foundation::TypeNameOf<T>());
            }
            binding_.lifetime = Lifetime::Single;
            binding_.instance = instance;
            container_.created_.push_back(&binding_);
            return *this;
        }

    private:
        Container& container_;
        Binding& binding_;
    };

    // Binds class T under the contracts named with As<…>() / AsSelf().
    template <class T>
    BindingBuilder<T> Bind() {
        return BindingBuilder<T>(*this, AddBinding<T>());
    }
    // Under every interface in T::Interfaces.
    template <class T>
    BindingBuilder<T> BindInterfacesTo() {
        auto builder = Bind<T>();
        AddInterfaces<T>(builder, typename T::Interfaces{});
        return builder;
    }
    template <class T>
    BindingBuilder<T> BindInterfacesAndSelfTo() {
        auto builder = BindInterfacesTo<T>();
        builder.AsSelf();
        return builder;
    }
    template <class T>
    BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        auto builder = Bind<T>();
        builder.FromInstance(std::move(instance));
        return builder;
    }

    // Takes every binding of I out of this scope, so that a program can put its own in its
    // place (a recorder instead of the game's analytics); a binding left with no contract goes
    // too, so the scope neither makes nor disposes it. Refused once one of them was made here,
    // since objects may already hold it.
    template <class I>
    void Unbind() {
        const auto found = contracts_.find(std::type_index(typeid(I)));
        if (found == contracts_.end()) {
            return;
        }
        for (const Contract& contract : found->second) {
            if (contract.binding->instance) {
                throw InjectError("cannot unbind " + Foundation::TypeNameOf<I>() + ": " + contract.binding->typeName +
                                  " is already made");
            }
        }
        std::vector<Contract> dropped = std::move(found->second);
        contracts_.erase(found);
        DropUnreachable(dropped);
    }

    // Throws InjectError naming the type when nothing is bound to it here or above.
    template <class I>
    std::shared_ptr<I> Resolve() {
        auto found = TryResolve<I>();
        if (!found) {
            throw InjectError("no binding for " + Foundation::TypeNameOf<I>());
        }
        return found;
    }
    template <class I>
    std::shared_ptr<I> TryResolve() {
        const auto key = std::type_index(typeid(I));
        for (Container* scope = this; scope != nullptr; scope = scope->parent_) {
            const auto found = scope->contracts_.find(key);
            if (found == scope->contracts_.end()) {
                continue;
            }
            if (found->second.size() > 1) {
                throw InjectError("more than one binding for " + Foundation::TypeNameOf<I>());
            }
            const Contract& contract = found->second.front();
            return std::static_pointer_cast<I>(contract.cast(scope->Produce(*contract.binding)));
        }
        return nullptr;
    }
    // Every binding of I in this scope and above, this scope's first.
    template <class I>
    std::vector<std::shared_ptr<I>> ResolveAll() {
        std::vector<std::shared_ptr<I>> all;
        const auto key = std::type_index(typeid(I));
        for (Container* scope = this; scope != nullptr; scope = scope->parent_) {
            const auto found = scope->contracts_.find(key);
            if (found != scope->contracts_.end()) {
                for (const Contract& contract : found->second) {
                    all.push_back(std::static_pointer_cast<I>(contract.cast(scope->Produce(*contract.binding))));
                }
            }
        }
        return all;
    }
    template <class I>
    bool HasBinding() const {
        for (const Container* scope = this; scope != nullptr; scope = scope->parent_) {
            if (scope->contracts_.contains(std::type_index(typeid(I)))) {
                return true;
            }
        }
        return false;
    }

    void Initialize();
    void Tick();
    // Ends the scope: Dispose on what it made, newest first, then drops its instances.
    void Dispose();
    bool IsInitialized() const { return initialized_; }

private:
    struct Binding {
        std::string typeName;
        Lifetime lifetime = Lifetime::Single;
        std::function<std::shared_ptr<void>(Container&)> create;
        std::shared_ptr<void> instance;
        bool creating = false;
        bool initialized = false;
        std::function<void(void*)> initialize;
        std::function<void(void*)> tick;
        std::function<void(void*)> dispose;
    };
    struct Contract {
        Binding* binding;
        std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> cast;
    };

    template <class T>
    Binding& AddBinding() {
        auto binding = std::make_unique<Binding>();
        binding->typeName = Foundation::TypeNameOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            binding->create = [](Container&) -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        if constexpr (Detail::HasInitialize<T>) {
            binding->initialize = [](void* p) { static_cast<T*>(p)->Initialize(); };
        }
        if constexpr (Detail::HasTick<T>) {
            binding->tick = [](void* p) { static_cast<T*>(p)->Tick(); };
        }
        if constexpr (Detail::HasDispose<T>) {
            binding->dispose = [](void* p) { static_cast<T*>(p)->Dispose(); };
        }
        bindings_.push_back(std::move(binding));
        return *bindings_.back();
    }

    template <class T, class I>
    void AddContract(Binding& binding) {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a class is bound only under its own bases");
        contracts_[std::type_index(typeid(I))].push_back(
            Contract{&binding, [](const std::shared_ptr<void>& object) -> std::shared_ptr<void> {
                         return std::static_pointer_cast<I>(std::static_pointer_cast<T>(object));
                     }});
    }

    template <class T, class... I>
    static void AddInterfaces(BindingBuilder<T>& builder, InterfaceList<I...>) {
        builder.template As<I...>();
    }

    void DropUnreachable(const std::vector<Contract>& dropped);
    std::shared_ptr<void> Produce(Binding& binding);
    void RunInitialize(Binding& binding, void* object);

    Container* parent_ = nullptr;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::map<std::type_index, std::vector<Contract>> contracts_;
    std::vector<Binding*> created_;  // single instances in order of creation
    bool initialized_ = false;
    bool disposed_ = false;
};

}  // namespace Platform
