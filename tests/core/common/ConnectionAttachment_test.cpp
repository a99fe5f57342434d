#include "support/ConsoleCapture.h"

#include "core/common/ConnectionAttachment.h"
#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/ListSelectedController.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

namespace velantro::test {
namespace {

// Stands for a view: what it saw of its connection, through its attachment.
struct View {
    // The callbacks capture this, so a View must stay where it was built. They can run during
    // attach() itself, which is called from the constructor body, when the counters and `outside`
    // below are already initialised.
    explicit View(WindowContext& context)
        : owner(std::make_unique<QObject>()),
          attachment(new ConnectionAttachment(context, owner.get()))
    {
        attachment->attach(
            [this](ConnectionAttachment& a) {
                ++attaches;
                tabs = a.controller<ListSelectedController>();
                if (tabs)
                    a.connect(&tabs->selectedTab, &ObservableBase::changed, [this] { ++redraws; });
                // The source lives as long as the view, so nothing but the attachment can end this
                // connection. Left uncut, it would be added again at each attach and one change
                // would count twice.
                a.connect(&outside, &ObservableBase::changed, [this] { ++outsideChanges; });
            },
            [this, &context] {
                ++detaches;
                // Detaching comes before anything of the connection goes.
                controllerAliveAtDetach = context.controllers().isCreated<ListSelectedController>();
            });
    }

    std::unique_ptr<QObject> owner;
    ConnectionAttachment* attachment;
    // A signal source that outlives connections.
    Observable<int> outside{0};
    ListSelectedController* tabs = nullptr;
    int attaches = 0, detaches = 0, redraws = 0, outsideChanges = 0;
    bool controllerAliveAtDetach = false;
};

TEST(ConnectionAttachment, DetachesBeforeTheDropAndAttachesToTheNextConnection)
{
    WindowContext context;
    lazyPutControllers(context);
    View view(context);
    ASSERT_NE(view.tabs, nullptr);
    EXPECT_EQ(view.attaches, 1);
    view.tabs->selectedTab.set(1);
    EXPECT_EQ(view.redraws, 1);

    cleanCache(context);
    EXPECT_EQ(view.detaches, 1);
    EXPECT_TRUE(view.controllerAliveAtDetach);
    EXPECT_FALSE(view.attachment->isAttached());
    EXPECT_EQ(view.attachment->controller<ListSelectedController>(), nullptr);
    EXPECT_EQ(view.attachment->object<int>(), nullptr);
    view.outside.set(5);
    EXPECT_EQ(view.outsideChanges, 0) << "connections made through it are cut";
    // Dropping again while detached tells the view nothing.
    cleanCache(context);
    EXPECT_EQ(view.detaches, 1);

    // Until this call view.tabs still points at the dropped controller, so it is not used in
    // between. The attach callback overwrites it with the new one.
    lazyPutControllers(context);
    EXPECT_EQ(view.attaches, 2);
    ASSERT_NE(view.tabs, nullptr);
    EXPECT_EQ(view.attachment->controller<ListSelectedController>(), view.tabs);
    EXPECT_EQ(view.tabs->selectedTab.get(), 0) << "the next connection's own controller";
    view.tabs->selectedTab.set(1);
    view.outside.set(6);
    EXPECT_EQ(view.redraws, 2);
    EXPECT_EQ(view.outsideChanges, 1) << "connected once, not once per attach";
}

TEST(ConnectionAttachment, GoesWithItsViewAndSurvivesItsContext)
{
    auto context = std::make_unique<WindowContext>();
    lazyPutControllers(*context);
    {
        View gone(*context);
        // The attachment goes with its owner, so the drop that follows must not reach the
        // callbacks.
        gone.owner.reset();
        cleanCache(*context); // nothing left to tell
    }
    lazyPutControllers(*context);
    View view(*context);
    // Destroying the context has to act like a drop: the detach callback runs while the registry
    // can still be asked, and later lookups return null instead of reaching into the dead context.
    context.reset();
    EXPECT_EQ(view.detaches, 1);
    EXPECT_EQ(view.attachment->controller<ListSelectedController>(), nullptr);
}

TEST(ConnectionAttachment, LooksUpAtEachUse)
{
    ConsoleCapture console;
    WindowContext context;
    View view(context);
    EXPECT_EQ(view.tabs, nullptr) << "nothing registered yet";
    context.controllers().lazyPut<ListSelectedController>(
        [] { return std::make_unique<ListSelectedController>(); });
    // The attachment keeps no result from attach time, so a type registered later is found by the
    // next call.
    EXPECT_NE(view.attachment->controller<ListSelectedController>(), nullptr);
    EXPECT_EQ(&*view.attachment->object<int>(), &context.connection<int>());
}

} // namespace
} // namespace velantro::test
