#include "tests/common/ManualClock.h"

#include "dialogs/BusyDialog.h"
#include "dialogs/BusyWork.h"
#include "platform/CancelFlag.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Work that runs until the test lets it end or cancels it (and, so that a
// failing test cannot hang, a minute at the most).
class HeldJob
{
public:
    LongWork::Job Job()
    {
        return [this](const CancelFlag& cancel) {
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (!m_open && std::chrono::steady_clock::now() < deadline) {
                if (cancel.IsCancelled()) {
                    m_sawCancel = true;
                    return;
                }
                std::this_thread::sleep_for(1ms);
            }
            m_ended = true;
        };
    }
    void Open() { m_open = true; }
    bool SawCancel() const { return m_sawCancel; }
    bool Ended() const { return m_ended; }

private:
    std::atomic_bool m_open{false};
    std::atomic_bool m_sawCancel{false};
    std::atomic_bool m_ended{false};
};

class BusyWorkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* column = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Something else"), &window);
        column->addWidget(button);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The busy window while it shows.
    BusyDialog* Shown() const
    {
        for (BusyDialog* d : window.findChildren<BusyDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
    // Runs `during` once the work is under way, inside its wait.
    static void During(std::function<void()> during) { QTimer::singleShot(0, std::move(during)); }

    ManualClock clock;
    QWidget window;
    QPushButton* button = nullptr;
    HeldJob job;
};

} // namespace

// The wait cursor shows at once; a second later, a window says what is
// going on, and its Cancel stops the work.
TEST_F(BusyWorkTest, AWindowWithCancelComesAfterASecond)
{
    BusyWork work(&window, QStringLiteral("Reading the picture poster.wmf..."));
    bool checked = false;
    During([&] {
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        clock.Advance(BusyWork::kDialogAfter - 1ms);
        EXPECT_FALSE(Shown());
        clock.Advance(1ms);
        BusyDialog* busy = Shown();
        ASSERT_TRUE(busy);
        EXPECT_EQ(busy->Text(), QStringLiteral("Reading the picture poster.wmf..."));
        EXPECT_TRUE(busy->isModal());
        QTest::mouseClick(busy->CancelButton(), Qt::LeftButton);
        // It stays, saying so, until the work has stopped.
        EXPECT_EQ(busy->Text(), QStringLiteral("Cancelling..."));
        checked = true;
    });
    EXPECT_FALSE(work.Run(job.Job()));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(job.SawCancel());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_EQ(clock.AlarmsSet(), 0);
}

// Esc cancels from the start, before the window is up, and in it.
TEST_F(BusyWorkTest, EscCancels)
{
    BusyWork work(&window, QStringLiteral("Reading..."));
    During([&] { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_FALSE(work.Run(job.Job()));
    EXPECT_TRUE(job.SawCancel());

    HeldJob second;
    During([&] {
        clock.Advance(BusyWork::kDialogAfter);
        ASSERT_TRUE(Shown());
        QTest::keyClick(Shown(), Qt::Key_Escape);
    });
    EXPECT_FALSE(work.Run(second.Job()));
    EXPECT_TRUE(second.SawCancel());
}

// Work that ends by itself is done: the window goes with it, and quick work
// shows none at all.
TEST_F(BusyWorkTest, WorkThatEndsIsDone)
{
    BusyWork work(&window, QStringLiteral("Reading..."));
    During([&] {
        clock.Advance(BusyWork::kDialogAfter);
        EXPECT_TRUE(Shown());
        job.Open();
    });
    EXPECT_TRUE(work.Run(job.Job()));
    EXPECT_TRUE(job.Ended());
    EXPECT_FALSE(Shown());

    int answer = 0;
    EXPECT_TRUE(work.Run([&answer](const CancelFlag&) { answer = 42; }));
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(clock.AlarmsSet(), 0);
}

// While the work runs nothing else of the program takes input or closes,
// so nothing changes under it; afterwards all is as it was.
TEST_F(BusyWorkTest, TheProgramWaitsForTheWork)
{
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    BusyWork work(&window, QStringLiteral("Reading..."));
    During([&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        window.close();
        EXPECT_TRUE(window.isVisible());
        job.Open();
    });
    EXPECT_TRUE(work.Run(job.Job()));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
