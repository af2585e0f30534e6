/*
 * Drives the dependency container with two small fakes: a store that serves two interfaces, and a
 * presenter whose constructor needs a reader. Their lifecycle hooks append to one shared journal,
 * so comparing the whole list checks which hooks ran, how often and in what order. The journal is
 * a namespace-level variable that outlives each test, so the fixture empties it first. Several
 * failure cases match part of the InjectError text, so rewording a message breaks them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Inject/Container.h"

namespace {

using Platform::Container;
using Platform::InjectError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> journal;

struct IReader {
    virtual ~IReader() = default;
    virtual std::string Read() = 0;
};
struct IWriter {
    virtual ~IWriter() = default;
    virtual void Write(std::string) = 0;
};

class Store : public IReader, public IWriter {
public:
    using Interfaces = Platform::InterfaceList<IReader, IWriter>;
    std::string Read() override { return text; }
    void Write(std::string t) override { text = std::move(t); }
    void Initialize() { journal.push_back("Store.Initialize"); }
    void Dispose() { journal.push_back("Store.Dispose"); }
    std::string text;
};

class Presenter {
public:
    // This constructor leaves the class without a default one, so a binding needs FromFactory
    // before the container can build it.
    explicit Presenter(std::shared_ptr<IReader> reader) : reader(std::move(reader)) {}
    // Records the text the reader holds at this moment, so the journal shows whether a write came
    // before or after initialization.
    void Initialize() { journal.push_back("Presenter.Initialize " + reader->Read()); }
    void Tick() { journal.push_back("Presenter.Tick"); }
    void Dispose() { journal.push_back("Presenter.Dispose"); }
    std::shared_ptr<IReader> reader;
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(ContainerTest, SingleIsSharedUnderEveryInterfaceTransientIsNewEachTime) {
    Container app;
    app.BindInterfacesAndSelfTo<Store>();
    app.Bind<Store>().AsSelf().AsTransient();  // a second binding of the class, by another contract
    auto reader = app.Resolve<IReader>();
    auto writer = app.Resolve<IWriter>();
    writer->Write("saved");
    EXPECT_EQ(reader->Read(), "saved");
    // The two pointers have unrelated interface types. Casting both down to Store makes them
    // comparable and shows that one object stands behind both.
    EXPECT_EQ(dynamic_cast<Store*>(reader.get()), dynamic_cast<Store*>(writer.get()));
    // Store now answers to its own name through the single and through the transient, so the
    // request is ambiguous and throws.
    EXPECT_THAT([&] { app.Resolve<Store>(); }, ::testing::ThrowsMessage<InjectError>(HasSubstr("more than one")));

    Container other;
    other.Bind<Store>().AsSelf().AsTransient();
    // Both temporaries live until the end of the full expression, so the second object cannot
    // reuse the first one's address and compare equal by accident.
    EXPECT_NE(other.Resolve<Store>(), other.Resolve<Store>());
}

TEST_F(ContainerTest, FactoriesNameCollaboratorsAndChildScopesSeeTheirParent) {
    Container app;
    app.BindInterfacesTo<Store>();
    app.Resolve<IWriter>()->Write("from app");
    auto scene = app.CreateChild();
    scene->Bind<Presenter>().AsSelf().FromFactory(
        [](Container& c) { return std::make_shared<Presenter>(c.Resolve<IReader>()); });
    EXPECT_EQ(scene->Resolve<Presenter>()->reader->Read(), "from app");
    // The child has no reader binding of its own. It finds the parent's and gets the same
    // instance, not a second store.
    EXPECT_EQ(scene->Resolve<IReader>(), app.Resolve<IReader>());
    EXPECT_FALSE(app.HasBinding<Presenter>());
    // Lookup goes from child to parent, not the other way. TryResolve answers null here where
    // Resolve would throw.
    EXPECT_EQ(app.TryResolve<Presenter>(), nullptr);
}

TEST_F(ContainerTest, UnboundTypeAndMissingFactoryAreClearErrors) {
    Container app;
    EXPECT_THAT([&] { app.Resolve<IReader>(); },
                ::testing::ThrowsMessage<InjectError>(HasSubstr("no binding for (anonymous namespace)::IReader")));
    app.Bind<Presenter>().AsSelf();  // needs a reader: no default constructor
    EXPECT_THAT([&] { app.Resolve<Presenter>(); },
                ::testing::ThrowsMessage<InjectError>(HasSubstr("no factory for (anonymous namespace)::Presenter")));
}

struct A;
struct B;
struct A {
    std::shared_ptr<B> b;
};
struct B {
    std::shared_ptr<A> a;
};

TEST_F(ContainerTest, DependencyCycleIsNamed) {
    Container app;
    // Each factory resolves the other type before it can return, so A asks for B, which asks for A
    // again. The expected message spells out that path with the repeated type at both ends.
    app.Bind<A>().AsSelf().FromFactory([](Container& c) { return std::make_shared<A>(A{c.Resolve<B>()}); });
    app.Bind<B>().AsSelf().FromFactory([](Container& c) { return std::make_shared<B>(B{c.Resolve<A>()}); });
    EXPECT_THAT([&] { app.Resolve<A>(); }, ::testing::ThrowsMessage<InjectError>(
                                               HasSubstr("circular dependency: (anonymous namespace)::A -> "
                                                         "(anonymous namespace)::B -> (anonymous namespace)::A")));
}

TEST_F(ContainerTest, ScopeLifecycleInitializeTickDispose) {
    // Held by pointer so that the test can end this scope at a chosen point, after the child's.
    auto app = std::make_unique<Container>();
    app->BindInterfacesTo<Store>();
    app->Resolve<IWriter>()->Write("hello");
    // The store was already made by the Resolve above. It is still initialized here, and just once
    // in the journal.
    app->Initialize();
    auto scene = app->CreateChild();
    scene->Bind<Presenter>().AsSelf().FromFactory(
        [](Container& c) { return std::make_shared<Presenter>(c.Resolve<IReader>()); });
    scene->Initialize();  // builds the presenter although nobody asked for it
    scene->Tick();
    app->Tick();  // the app scope has nothing that ticks
    scene->Dispose();
    EXPECT_THROW(scene->Resolve<Presenter>(), InjectError);
    // The scene was disposed by hand already, and destroying it adds no second "Presenter.Dispose"
    // to the journal. The child goes before the parent whose store it uses.
    scene.reset();
    app.reset();
    EXPECT_THAT(journal, ElementsAre("Store.Initialize", "Presenter.Initialize hello", "Presenter.Tick",
                                     "Presenter.Dispose", "Store.Dispose"));
}

TEST_F(ContainerTest, InstancesAreDisposedWithTheirScopeAndLateSinglesAreInitializedWhenMade) {
    auto store = std::make_shared<Store>();
    {
        Container app;
        app.BindInstance(store).As<IReader>();
        app.Initialize();
        app.Bind<Presenter>().AsSelf().FromFactory(
            [](Container& c) { return std::make_shared<Presenter>(c.Resolve<IReader>()); });
        store->Write("late");
        // The scope is already initialized, so the presenter is initialized as it is built. That
        // is why its entry reads "late", the text written just before.
        app.Resolve<Presenter>();
    }
    EXPECT_THAT(journal,
                ElementsAre("Store.Initialize", "Presenter.Initialize late", "Presenter.Dispose", "Store.Dispose"));
    // Only the test's own reference is left: the container and the presenter have both let go of
    // the store.
    EXPECT_EQ(store.use_count(), 1);
}

// A program puts its own object in place of one a shared composition bound (the simulator's
// recorder for the game's analytics): the old binding is no longer resolved, a binding left
// with no contract is not made for its lifecycle either, and other contracts stay.
TEST_F(ContainerTest, UnbindLeavesRoomForAnotherBindingOfTheSameInterface) {
    Container lone;
    lone.Bind<Store>().As<IWriter>();
    lone.Unbind<IWriter>();
    lone.Unbind<Presenter>();  // nothing bound: nothing to do
    EXPECT_FALSE(lone.HasBinding<IWriter>());
    lone.Initialize();
    lone.Dispose();
    // Neither Initialize nor Dispose built a Store for the binding that lost its only contract.
    EXPECT_THAT(journal, ::testing::IsEmpty());

    Container app;
    app.BindInterfacesTo<Store>();  // IReader and IWriter
    app.Unbind<IWriter>();
    auto recorder = std::make_shared<Store>();
    // The same class is bound a second time, but to a separate object, so IReader and IWriter now
    // lead to different stores.
    app.Bind<Store>().As<IWriter>().FromInstance(recorder);
    app.Initialize();
    app.Resolve<IWriter>()->Write("recorded");
    EXPECT_EQ(recorder->text, "recorded");
    EXPECT_EQ(app.Resolve<IReader>()->Read(), "");  // still the composition's own store
    // One entry is from the store that still serves IReader, the other from the recorder. The
    // container is still alive here, so no Dispose entries are expected.
    EXPECT_THAT(journal, ElementsAre("Store.Initialize", "Store.Initialize"));
}

TEST_F(ContainerTest, UnbindIsRefusedOnceTheInstanceWasMade) {
    Container app;
    app.BindInterfacesTo<Store>();
    auto held = app.Resolve<IReader>();
    EXPECT_THAT([&] { app.Unbind<IWriter>(); },
                ::testing::ThrowsMessage<InjectError>(HasSubstr("cannot unbind (anonymous namespace)::IWriter")));
    // A refused Unbind leaves the binding as it was. The cast goes sideways from IReader to
    // IWriter, which works because the object behind both is a Store.
    EXPECT_EQ(app.Resolve<IWriter>(), std::dynamic_pointer_cast<IWriter>(held));
}

}  // namespace
