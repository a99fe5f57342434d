#include "core/common/ControllerRegistry.h"
#include "core/common/Observable.h"
#include "core/common/WindowContext.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace velantro;

namespace {

// Controllers hold it by reference and write to it when they close, so it must be declared before
// the registry.
struct Journal {
    QStringList lines;
};

struct Editor : Controller {
    explicit Editor(Journal& j) : journal(j) { journal.lines << "editor:new"; }
    void onStart() override { journal.lines << "editor:start"; }
    void onClose() override { journal.lines << "editor:close"; }
    Journal& journal;
};

struct Chain : Controller {
    Chain(Journal& j, ControllerRegistry& r) : journal(j)
    {
        editor = r.find<Editor>(); // lookup from inside a factory
        journal.lines << "chain:new";
    }
    void onClose() override { journal.lines << "chain:close"; }
    Journal& journal;
    Editor* editor = nullptr;
};

struct Unregistered : Controller {};

} // namespace

TEST(ControllerRegistry, LazyCreationStartAndCloseInOrder)
{
    Journal journal;
    ControllerRegistry registry;
    registry.lazyPut<Editor>([&] { return std::make_unique<Editor>(journal); });
    registry.lazyPut<Chain>([&] { return std::make_unique<Chain>(journal, registry); });
    EXPECT_TRUE(journal.lines.isEmpty());

    // Chain's constructor asks for Editor, which is built and started in full before Chain goes
    // on. That gives editor:new, editor:start, chain:new.
    Chain* chain = registry.find<Chain>();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->editor, registry.find<Editor>());
    EXPECT_EQ(journal.lines, (QStringList{"editor:new", "editor:start", "chain:new"}));

    registry.removeAll();
    // mid(3) skips the three creation lines. Editor closes last, so Chain's raw pointer to it is
    // still good in Chain's onClose.
    EXPECT_EQ(journal.lines.mid(3), (QStringList{"chain:close", "editor:close"}));
    EXPECT_FALSE(registry.isRegistered<Chain>());
}

TEST(ControllerRegistry, MissingTypeReportsFailureWithoutThrowing)
{
    ControllerRegistry registry;
    EXPECT_EQ(registry.find<Unregistered>(), nullptr);
    EXPECT_FALSE(registry.remove<Unregistered>());
    // The explicit return type is needed because the body only throws and would otherwise be
    // deduced as void. find() has to turn the exception into null.
    registry.lazyPut<Unregistered>(
        []() -> std::unique_ptr<Unregistered> { throw std::runtime_error("no"); });
    EXPECT_EQ(registry.find<Unregistered>(), nullptr);
}

namespace {
struct PerConnection {
    explicit PerConnection(WindowContext& c) : window(c.windowId()) {}
    int window;
};
struct Service {
    int value = 7;
};
} // namespace

TEST(WindowContext, ConnectionStateIsDroppedServicesStay)
{
    WindowContext main(0), secondary(3);
    main.service<Service>().value = 1;
    EXPECT_EQ(secondary.service<Service>().value, 7); // each window has its own copy
    EXPECT_EQ(secondary.connection<PerConnection>().window, 3);

    // The shared pointer returned here dies with the statement, so the weak one expires as soon as
    // the context lets go of its own.
    std::weak_ptr<PerConnection> weak = main.connectionShared<PerConnection>();
    QSignalSpy dropped(&main, &WindowContext::connectionStateDropped);
    main.dropConnectionState();
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_TRUE(weak.expired());
    // findConnection only looks; connection<T>() would build a new object and hide the drop.
    EXPECT_EQ(main.findConnection<PerConnection>(), nullptr);
    EXPECT_EQ(main.service<Service>().value, 1);
}

TEST(Observable, SignalsOnlyRealChanges)
{
    Observable<int> value(3);
    QSignalSpy spy(&value, &ObservableBase::changed);
    EXPECT_FALSE(value.set(3));
    EXPECT_TRUE(value.set(4));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(value.get(), 4);
}
