// The About page: its sections, the version line and the links as assistive
// technology reads them.
#include "about_page.h"
#include "accessible_reading.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace tralmek::app {
namespace {

// Collects the section titles in the order page.sections() returns them, so comparing against a
// list also checks the order of the sections.
QStringList headers(const AboutPage& page) {
    QStringList list;
    for (auto* section : page.sections()) list << section->title();
    return list;
}

// Gathers the text of every QLabel under the section, at any depth, in findChildren order; the
// version test relies on there being exactly three.
QStringList lines(QGroupBox* section) {
    QStringList list;
    for (auto* label : section->findChildren<QLabel*>()) list << label->text();
    return list;
}

// The callback reports whether the app group is available, and the Diagnostics section appears
// only when it returns false; the test flips the captured flag between shows to see the page
// rebuild.
TEST(AboutPage, HasTheDiagnosticsSectionBeforeLegalOnlyWithoutTheAppGroup) {
    bool available = true;
    AboutPage page([&] { return available; }, BuildInfo{});
    EXPECT_EQ(headers(page), (QStringList{"Application Information", "Legal", "Support"}));

    // Asked again each time the page is built.
    available = false;
    // show() asks the callback again, which now answers false, so a fourth section appears at
    // index 1, between Application Information and Legal.
    page.show();
    EXPECT_EQ(headers(page), (QStringList{"Application Information", "Diagnostics", "Legal", "Support"}));
    // findChild returns the first label of the Diagnostics section, which is the warning.
    auto* warning = page.sections()[1]->findChild<QLabel*>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), QStringLiteral("Settings and dictionaries are not being shared with the system "
                                              "voices. Reinstalling Tralmek should resolve this."));
    const QColor color = warning->palette().color(QPalette::WindowText);
    // Checks for a reddish text colour, with red above 150 and green and blue below 100, rather
    // than for one exact colour.
    EXPECT_TRUE(color.red() > 150 && color.green() < 100 && color.blue() < 100);

    available = true;
    // The page is hidden before it is shown again so that show() builds it afresh; with the flag
    // back at true, it has three sections again.
    page.hide();
    page.show();
    EXPECT_EQ(headers(page).size(), 3);
}

// Each BuildInfo field falls back on its own: a missing version gives 2.0.0 and a missing build
// gives 1, as the four combinations show.
TEST(AboutPage, TheVersionLineFallsBackTo200AndBuild1) {
    const struct {
        BuildInfo info;
        QString line;
    } cases[] = {
        {BuildInfo{}, QStringLiteral("Version: 2.0.0 (Build 1)")},
        {BuildInfo{"2.1.0", std::nullopt}, QStringLiteral("Version: 2.1.0 (Build 1)")},
        {BuildInfo{std::nullopt, "57"}, QStringLiteral("Version: 2.0.0 (Build 57)")},
        {BuildInfo{"2.1.0", "57"}, QStringLiteral("Version: 2.1.0 (Build 57)")},
    };
    for (const auto& c : cases) {
        AboutPage page([] { return true; }, c.info);
        // Application Information holds three labels: the product name, the version line, and a
        // third line that only has to be non-empty.
        const QStringList info = lines(page.sections()[0]);
        ASSERT_EQ(info.size(), 3);
        EXPECT_EQ(info[0], QStringLiteral("Tralmek Retro TTS (Text-To-Speech)"));
        EXPECT_EQ(info[1], c.line);
        EXPECT_FALSE(info[2].isEmpty());
    }
}

// The third argument receives every URL a link opens, so each press can be checked inside the
// test.
TEST(AboutPage, EachLinkIsOneElementNamedByItsTitleThatOpensItsDestination) {
    QList<QUrl> opened;
    AboutPage page([] { return true; }, BuildInfo{}, [&](const QUrl& url) { opened << url; });
    // The loop below matches the rows to the expected titles by findChildren order.
    const auto rows = page.findChildren<LinkRow*>();
    ASSERT_EQ(rows.size(), 3);
    const struct {
        QString title;
        QString scheme;
    } expected[] = {{"Read the Privacy Policy Online", "https"},
                    {"Read the GPL 3.0 License Online", "https"},
                    {"Contact author via E-Mail", "mailto"}};
    for (int i = 0; i < 3; ++i) {
        auto* iface = test::accessible(rows[i]);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Link);
        EXPECT_EQ(iface->text(QAccessible::Name), expected[i].title);
        // Having no children means the row is exposed as a single element rather than as a
        // separate label and button.
        EXPECT_EQ(iface->childCount(), 0);
        // Each press must call the open callback exactly once, so after press i the list holds i +
        // 1 URLs.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_EQ(opened.size(), i + 1);
        EXPECT_EQ(opened.back(), rows[i]->destination());
        EXPECT_EQ(opened.back().scheme(), expected[i].scheme);
        EXPECT_TRUE(opened.back().isValid());
    }
    EXPECT_EQ(opened[1], QUrl("https://www.gnu.org/licenses/gpl-3.0.html"));
    // The two Legal links and the one Support link.
    EXPECT_EQ(page.sections()[1]->findChildren<LinkRow*>().size(), 2);
    // With the flag true, index 1 is Legal and index 2 is Support.
    EXPECT_EQ(page.sections()[2]->findChildren<LinkRow*>().size(), 1);
}

TEST(AboutPage, ABuildForAChangedAnswerKeepsTheFocusOnTheLinkOfTheSameTitle) {
    bool available = true;
    AboutPage page([&] { return available; }, BuildInfo{});
    page.show();
    const auto before = page.findChildren<LinkRow*>();
    ASSERT_EQ(before.size(), 3);
    // Focuses the second link, the GPL license link.
    before[1]->setFocus();
    // Shown again with the same answer: the same widgets.
    page.hide();
    page.show();
    // Runs pending deferred deletes so that any replaced widgets are really gone before the
    // pointers are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChildren<LinkRow*>(), before);
    // With another answer the page is built anew, and the focus moves with it.
    available = false;
    page.hide();
    page.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(headers(page).size(), 4);
    // The focused widget is found by its title rather than by pointer, because a rebuild creates
    // new LinkRow widgets.
    auto* focused = qobject_cast<LinkRow*>(page.focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->title(), QStringLiteral("Read the GPL 3.0 License Online"));
}

}  // namespace
}  // namespace tralmek::app
