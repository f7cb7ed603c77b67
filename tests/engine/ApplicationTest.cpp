// The application lifecycle: the delegate hears launch, background and foreground in order.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationDelegate.h"
#include "support/EngineTest.h"

namespace {

// Each callback appends one word to a shared string, so a single comparison checks which callbacks
// came, how often and in what order.
struct Recorder : engine::ApplicationDelegate {
    std::string log;
    void beforeWindowCreated() override { log += "window "; }
    bool didFinishLaunching() override { log += "launched "; return true; }
    void didEnterBackground() override { log += "background "; }
    void willEnterForeground() override { log += "foreground "; }
};

class Lifecycle : public testsupport::EngineTest {
protected:
    // The application is one shared object that outlives the test, so its launched state and
    // delegate must not reach the next one.
    void TearDown() override {
        engine::Application::shared().reset();
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(Lifecycle, TheDelegateHearsEveryTripInOrderAndCallsOutOfOrderAreIgnored) {
    Recorder r;
    engine::Application& app = engine::Application::shared();
    app.setDelegate(&r);
    // Counts the errors logged while it is in scope. Three of the calls below come at the wrong
    // moment: background before launch, foreground while in front, and background twice. None of
    // them adds a word to the delegate's log.
    engine::ExpectedError outOfOrder;
    app.enterBackground();  // not launched yet
    EXPECT_TRUE(app.launch());
    app.enterForeground();  // not in the background
    app.enterBackground();
    app.enterBackground();  // already in the background
    app.enterForeground();
    EXPECT_EQ(r.log, "window launched background foreground ");
    EXPECT_EQ(outOfOrder.count(), 3) << "each call out of order is reported";
}
