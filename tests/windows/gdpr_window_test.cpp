/*
 * Runs the consent step against a fake dialog and a fake application, and reads the outcome from
 * the returned promise, the stored confirmation and the number of quits. The check is driven by
 * the network kind, the stored confirmation, the server's answer and a default from the settings.
 * Those inputs live on the fixture's root and on the player's register data, so the table tests
 * reset them for every case. The promises are read straight after the call, with no frame between,
 * because the fake dialog answers at once unless it is told to hold.
 */
#include "player/user_register_data.h"
#include "player_windows_fixture.h"
#include "windows/gdpr_window.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using engine::sdk::FakeConsentDialog;
using windows::GDPRWindow;

constexpr const char* TERMS = "https://example.org/terms";
constexpr const char* POLICY = "https://example.org/policy";

// The consent step over the small design's current player, on the fixture root's dialog and application.
class GDPRWindowTest : public PlayerWindowsTest {
protected:
    GDPRWindowTest() {
        // The consent is kept in the player's preferences, in a folder of the test's own.
        engine.SetFileRoot(m_dir);
        root.settings.GDPR_TERM1_HREF = TERMS;
        root.settings.GDPR_TERM2_HREF = POLICY;
    }
    // The error_code overload reports a failed removal through ec, so a folder that is missing or
    // still in use does not throw out of the destructor.
    ~GDPRWindowTest() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    player::UserRegisterData& Register() { return user->RegisterData(); }

private:
    // The clock value makes the name differ from one test object to the next, so a confirmation
    // stored by one test is not read by another.
    std::filesystem::path m_dir = std::filesystem::temp_directory_path() /
                                  ("gdpr_window_test_" +
                                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
};

// A decline leaves the promise pending, neither resolved nor rejected, and quits the application;
// code waiting on the check therefore never goes on. All the other cases resolve, with or without
// a dialog.
TEST_F(GDPRWindowTest, TheCheckAsksOnlyOnMobileNetworksUntilConfirmedAndQuitsOnADecline) {
    struct Case {
        const char* name;
        bool mobile;
        bool confirmed;
        std::optional<bool> need; // the server's answer
        bool default_need;
        FakeConsentDialog::Answer answer;
        bool shown;
        bool resolved;
        bool confirmed_after;
        int quits;
    };
    using A = FakeConsentDialog::Answer;
    // Where no dialog is expected, the answer is mostly the one that would give a different result
    // if it were asked. In "the server needs none" a Decline is set, yet the step resolves,
    // records a confirmation and does not quit. Off mobile networks the step also resolves, but
    // leaves the confirmation unset. The default counts only when the server gave no answer.
    const Case cases[] = {
        {"not a mobile network", false, false, true, true, A::Accept, false, true, false, 0},
        {"confirmed before", true, true, true, true, A::Decline, false, true, true, 0},
        {"asked and accepted", true, false, true, true, A::Accept, true, true, true, 0},
        {"asked and declined", true, false, true, true, A::Decline, true, false, false, 1},
        {"the server needs none", true, false, false, true, A::Decline, false, true, true, 0},
        {"no answer, the default asks", true, false, std::nullopt, true, A::Accept, true, true, true, 0},
        {"no answer, the default needs none", true, false, std::nullopt, false, A::Decline, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.mobile_network = c.mobile;
        root.settings.GDPRDefaultValue = c.default_need;
        // The quits and the dialog's recorded calls pile up on the shared root, so each case
        // starts them afresh.
        root.quits = 0;
        root.consent_dialog = FakeConsentDialog();
        root.consent_dialog.SetAnswer(c.answer);
        Register().Register("m1", "k1", c.need);
        // Set after Register so that the case's own value is the one the check reads.
        Register().SetGDPRConfirmed(c.confirmed);

        const engine::Promise<void> check = GDPRWindow::GDPRCheck();

        EXPECT_EQ(root.consent_dialog.Calls().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(check.IsResolved(), c.resolved);
        EXPECT_FALSE(check.IsRejected());
        EXPECT_EQ(Register().IsGDPRConfirmed(), c.confirmed_after);
        EXPECT_EQ(root.quits, c.quits);
    }
}

TEST_F(GDPRWindowTest, TheDialogShowsTheSettingsLinksAndATappedLinkOpensInTheBrowser) {
    // Hold keeps the dialog open, which gives the test time to tap both links before it closes the
    // dialog itself.
    root.consent_dialog.SetAnswer(FakeConsentDialog::Answer::Hold);
    const engine::Promise<void> shown = GDPRWindow::Of();
    EXPECT_EQ(root.consent_dialog.Calls(),
              std::vector<std::string>{std::string("show ") + TERMS + " " + POLICY});
    ASSERT_TRUE(root.consent_dialog.ClickTerms());
    ASSERT_TRUE(root.consent_dialog.ClickPolicy());
    // The outer parentheses are needed: the comma inside the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ(root.application.Calls(),
              (std::vector<std::string>{std::string("open ") + TERMS, std::string("open ") + POLICY}));
    EXPECT_TRUE(shown.IsPending()) << "a link leaves the dialog open";
    ASSERT_TRUE(root.consent_dialog.Close(true));
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_TRUE(Register().IsGDPRConfirmed());
}

TEST_F(GDPRWindowTest, OnlyAbsoluteWebAddressesOpenAndAnythingElseIsRefusedWithALogLine) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/terms", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"//example.org/terms", false},
        {"https:///terms", false},
        {"https://", false},
        {"https://exa mple.org", false},
        {"https://example.org/\nterms", false},
        {"intent://example.org#Intent;end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new application and an empty log per case, so that an opening or a line from the case
        // before is not counted again.
        root.application = engine::sdk::FakeApplication();
        logs.clear();
        root.settings.GDPR_TERM1_HREF = c.url;
        GDPRWindow::OpenTermsOfService();
        EXPECT_EQ(root.application.Calls().size(), c.opens ? 1u : 0u);
        // Checked in both directions: a refused address must leave this exact line, and an opened
        // one must not.
        EXPECT_EQ(Logged("[GDPRWindow] the link \"" + c.url + "\" is not an absolute http(s) address: not opened"),
                  !c.opens);
    }
}

// A failure is kept apart from a decline. The promise is rejected, the application does not quit
// and no confirmation is stored, so the next check would ask again.
TEST_F(GDPRWindowTest, ADialogThatCannotShowFailsTheStepWithItsReason) {
    root.consent_dialog.SetAnswer(FakeConsentDialog::Answer::Fail);
    Register().Register("m1", "k1", true);
    const engine::Promise<void> check = GDPRWindow::GDPRCheck();
    ASSERT_TRUE(check.IsRejected());
    check.Done([] {}, [](const engine::Error&) {});
    EXPECT_FALSE(Register().IsGDPRConfirmed());
    EXPECT_EQ(root.quits, 0);
    EXPECT_TRUE(Logged("[GDPRWindow] the consent dialog failed: "));
}

} // namespace
} // namespace windows_test
