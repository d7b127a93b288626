// The about box, the message boxes, the properties panel and its tips page.
#include "dialogs/CAboutDlg.h"
#include "dialogs/WidgetPrompt.h"
#include "dialogs/controls/CLabel.h"
#include "dialogs/panel/CPropBlank.h"
#include "dialogs/panel/CPropFrame.h"
#include "platform/Settings.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UrlCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// The web address is stored before the dialog is built, so the link check holds whether the dialog
// reads the setting when it is created or when the link is clicked.
TEST(CAboutDlg, WhatTheAboutBoxShows)
{
    TestSupport::FreshSettings();
    Settings::Store().setValue(QStringLiteral("Options/WebSite"),
                               QStringLiteral("https://cards.example.org/"));
    // Has to exist before the click further down, because the address the link opens is read back
    // from its opened list.
    UrlCatcher urls;
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Mirthel"));

    // The controls carry their numeric id, written as text, as object name. findChild gives null
    // when either the name or the type does not match, so the ASSERT stops the test before the
    // pointer is used.
    auto* product = about.findChild<CLabel*>(QStringLiteral("1088"));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->Text(), QStringLiteral("Mirthel"));
    EXPECT_EQ(product->TextColor(), QColor(Qt::black));
    EXPECT_TRUE(product->LabelFont().bold());
    EXPECT_EQ(product->LabelFont().pointSize(), 11);

    auto* rights = about.findChild<CLabel*>(QStringLiteral("1039"));
    ASSERT_NE(rights, nullptr);
    EXPECT_FALSE(rights->Text().isEmpty());

    // The version label is not looked up by a name. All plain labels below the dialog are scanned
    // instead, and one with exactly this text is enough.
    bool version = false;
    for (QLabel* l : about.findChildren<QLabel*>())
        version |= l->text() == QStringLiteral("Version 5.5.0");
    EXPECT_TRUE(version);
    auto* logo = about.findChild<QLabel*>(QStringLiteral("338"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());

    auto* link = about.findChild<CLabel*>(QStringLiteral("1040"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->TextColor(), QColor(0, 0, 255));
    EXPECT_TRUE(link->LabelFont().underline());
    EXPECT_EQ(link->LabelFont().pointSize(), 9);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->Link(), CLabel::LinkMode::Web);
    // The event goes straight to the label, so this works although the dialog has not been shown
    // yet.
    QTest::mouseClick(link, Qt::LeftButton);
    // The whole list is compared, so opening the address twice would fail as well.
    EXPECT_EQ(urls.opened, QStringList{QStringLiteral("https://cards.example.org/")});

    auto* ok = about.findChild<QPushButton*>(QStringLiteral("1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    // Shown first so that the last check means something: a dialog that was never shown is not
    // visible either. result() starts as Rejected, so Accepted must come from the OK button.
    about.show();
    ok->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

namespace {

// Presses a button of the message box that opens next.
void pressWhenShown(std::function<void(QMessageBox*)> press)
{
    // Call this before the code that opens the box: that call blocks until it has an answer, and
    // the timer fires inside its event loop. The function is copied into the lambda because the
    // parameter is gone by then.
    QTimer::singleShot(0, [press] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The cast skips other kinds of window, and the visibility test skips boxes that were
            // built but not shown, such as the one the next test keeps alive while it opens
            // others.
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                press(box);
                return;
            }
        }
    });
}

} // namespace

TEST(WidgetPrompt, MessageBoxesWithTheProgramsCaption)
{
    // Built without being shown, so its properties can be read without an event loop. It has no
    // parent, and the unique_ptr deletes it.
    std::unique_ptr<QMessageBox> box(WidgetPrompt::CreateBox(QStringLiteral("Save changes to Mirthdoc1?"),
                                                             Prompt::Buttons::YesNoCancel,
                                                             Prompt::Icon::Warning, nullptr));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Mirthel"));
    EXPECT_EQ(box->text(), QStringLiteral("Save changes to Mirthdoc1?"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

    // What is asked for on the left, what Qt must show on the right; for example Ok with Error
    // gives an Ok button and the Critical icon. With the YesNoCancel warning above, four button
    // sets and four icons are covered.
    const struct
    {
        Prompt::Buttons buttons;
        Prompt::Icon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon shownIcon;
    } cases[] = {
        {Prompt::Buttons::Ok, Prompt::Icon::Error, QMessageBox::Ok, QMessageBox::Critical},
        {Prompt::Buttons::OkCancel, Prompt::Icon::Information, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Information},
        {Prompt::Buttons::YesNo, Prompt::Icon::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMessageBox> b(
            WidgetPrompt::CreateBox(QStringLiteral("t"), c.buttons, c.icon, nullptr));
        EXPECT_EQ(b->standardButtons(), c.shown);
        EXPECT_EQ(b->icon(), c.shownIcon);
    }

    WidgetPrompt prompt;
    // Queued first, since show() returns only once a button has been pressed. The same order holds
    // for the calls below.
    pressWhenShown([](QMessageBox* b) { b->button(QMessageBox::No)->click(); });
    EXPECT_EQ(prompt.show(QStringLiteral("q"), Prompt::Buttons::YesNoCancel, Prompt::Icon::Warning),
              Prompt::Answer::No);
    pressWhenShown([](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(prompt.show(QStringLiteral("q"), Prompt::Buttons::YesNoCancel, Prompt::Icon::Warning),
              Prompt::Answer::Cancel);
    // Escape on a Yes/No box is No.
    pressWhenShown([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
    EXPECT_EQ(prompt.show(QStringLiteral("q"), Prompt::Buttons::YesNo, Prompt::Icon::Question),
              Prompt::Answer::No);
    pressWhenShown([](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(prompt.show(QStringLiteral("m"), Prompt::Buttons::Ok, Prompt::Icon::Error), Prompt::Answer::Ok);
}

TEST(WidgetPrompt, AQuestionWithNamedChoicesOnItsButtons)
{
    // QImage equality also compares the format, so the picture is made in the format that the icon
    // is converted to below. The opaque fill loses nothing on its way through a pixmap.
    QImage picture(96, 44, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const Prompt::Choice question{
        QStringLiteral("Some elements reach outside the dotted area."),
        {QStringLiteral("Print"), QStringLiteral("Preview"), QStringLiteral("Cancel")},
        Prompt::Icon::Warning,
        picture};
    std::unique_ptr<QMessageBox> box(WidgetPrompt::CreateChoiceBox(question, nullptr));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Mirthel"));
    EXPECT_EQ(box->text(), question.text);
    // The choices are buttons of the box's own, not Qt's standard ones, which is why the answer is
    // an index and not a standard button.
    EXPECT_EQ(box->standardButtons(), QMessageBox::NoButton);
    // The picture stands where the icon would.
    EXPECT_EQ(box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32), picture);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        // Each button's object name is its index, so collecting the texts from 0 to 2 also proves
        // that the buttons follow the order of the choices.
        auto* button = box->findChild<QPushButton*>(QString::number(i));
        ASSERT_NE(button, nullptr);
        names << button->text();
    }
    EXPECT_EQ(names, question.choices);
    // The default button is what Enter presses and the escape button is what Escape presses; the
    // keyboard answers below rest on these two.
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Print"));
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Cancel"));

    // Each button answers its own index; Enter the first, Escape the last.
    WidgetPrompt prompt;
    // Runs in parallel with expected: clicking the button named 1 answers 1, Return answers 0
    // through the default button, and Escape answers 2 through the escape button.
    const std::function<void(QMessageBox*)> answers[] = {
        [](QMessageBox* b) { b->findChild<QPushButton*>(QStringLiteral("1"))->click(); },
        [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
        [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); },
    };
    const int expected[] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        pressWhenShown(answers[i]);
        EXPECT_EQ(prompt.choose(question), expected[i]) << i;
    }
}

TEST(CPropBlank, TheTipsPage)
{
    CPropBlank page;
    EXPECT_EQ(page.objectName(), QStringLiteral("291"));
    EXPECT_EQ(CPropBlank::Title(), QStringLiteral("Properties"));
    // The two labels are then searched for inside this group, not on the page, so a label placed
    // outside the frame would not be found.
    auto* group = page.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Tips"));

    auto* heading = group->findChild<CLabel*>(QStringLiteral("1191"));
    ASSERT_NE(heading, nullptr);
    // The blanks at both ends belong to the text and are compared too.
    EXPECT_EQ(heading->Text(), QStringLiteral(" What you can do: "));
    EXPECT_EQ(heading->TextColor(), QColor(255, 64, 0));
    EXPECT_EQ(heading->BkColor(), QColor(Qt::white));
    EXPECT_TRUE(heading->LabelFont().bold());
    EXPECT_EQ(heading->LabelFont().pointSize(), 10);

    auto* tips = group->findChild<CLabel*>(QStringLiteral("1192"));
    ASSERT_NE(tips, nullptr);
    // The line breaks are part of the text: it starts with one, and a blank line separates the
    // five tips.
    EXPECT_EQ(tips->Text(),
              QStringLiteral("\n 1. To change a text - double click on it\n\n 2. To delete an item - "
                             "click on it and hit delete key\n\n 3. To resize an item - click and "
                             "drag the black dots\n\n 4. To add more text or objects - Go to Insert "
                             "menu\n\n 5. For detailed help - Go to HELP menu"));
    EXPECT_EQ(tips->TextColor(), QColor(0, 128, 255));
    EXPECT_EQ(tips->BkColor(), QColor(Qt::white));
    EXPECT_FALSE(tips->LabelFont().bold());
    EXPECT_EQ(tips->LabelFont().pointSize(), 9);
}

TEST(CPropFrame, ThePanelHoldsTheTipsUntilItIsGivenASheet)
{
    CPropFrame panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("123"));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Properties"));
    // Sheet() hands out a plain widget. Before a sheet is set it is a tab widget, and the cast
    // gives null if it is anything else.
    auto* tabs = qobject_cast<QTabWidget*>(panel.Sheet());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Properties"));
    EXPECT_NE(qobject_cast<CPropBlank*>(tabs->widget(0)), nullptr);

    // A QPointer turns null when its widget is deleted, so it can be asked about the old sheet
    // afterwards, where a plain pointer would dangle.
    QPointer<QWidget> old = panel.Sheet();
    auto* sheet = new QWidget;
    panel.SetSheet(sheet);
    EXPECT_EQ(panel.Sheet(), sheet);
    EXPECT_EQ(panel.widget(), sheet);
    // deleteLater() only posts an event, and no event loop runs in this test. Sending the deferred
    // deletions by hand is what lets the old sheet go before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}
