#include "server/sequence_window.h"

#include <gtest/gtest.h>

namespace {

using server::SequenceVerdict;
using server::SequenceWindow;

TEST(SequenceWindowTest, NumbersGrowWithinAnEpochAndGapsAreAccepted) {
    SequenceWindow window;
    const struct {
        uint32_t seq;
        const char* identity;
        SequenceVerdict verdict;
    } steps[] = {
        {1, "a", SequenceVerdict::Fresh},  {2, "b", SequenceVerdict::Fresh},  {5, "c", SequenceVerdict::Fresh},
        {5, "c", SequenceVerdict::Replay}, {2, "b", SequenceVerdict::Replay}, {4, "d", SequenceVerdict::Stale},
        {5, "e", SequenceVerdict::Stale},  {6, "f", SequenceVerdict::Fresh},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.seq) + step.identity);
        const auto check = window.Check(step.seq, step.identity);
        EXPECT_EQ(check.verdict, step.verdict);
        if (check.verdict == SequenceVerdict::Fresh) {
            window.Record(step.seq, step.identity, std::string("answer ") + step.identity);
        }
        if (check.verdict == SequenceVerdict::Replay) {
            EXPECT_EQ(check.cached_answer, std::string("answer ") + step.identity);
        }
    }
    EXPECT_EQ(window.LastSequence(), 6u);
}

TEST(SequenceWindowTest, ANewOneOpensANewEpochAndAnswersOfEarlierEpochsStillReplay) {
    SequenceWindow window;
    window.Check(1, "start");
    window.Record(1, "start", "first");
    window.Check(2, "next");
    window.Record(2, "next", "second");
    EXPECT_EQ(window.Check(1, "start").verdict, SequenceVerdict::Replay);
    const int epoch = window.Epoch();

    EXPECT_EQ(window.Check(1, "after reset").verdict, SequenceVerdict::Fresh);
    window.Record(1, "after reset", "third");
    EXPECT_EQ(window.Epoch(), epoch + 1);
    const auto resent = window.Check(2, "next");
    EXPECT_EQ(resent.verdict, SequenceVerdict::Replay) << "a request of the old epoch sent again is not applied again";
    EXPECT_EQ(resent.cached_answer, "second");
    EXPECT_EQ(window.Check(1, "start").cached_answer, "first");
    EXPECT_EQ(window.Epoch(), epoch + 1) << "a replayed 1 opens no epoch";
    EXPECT_EQ(window.Check(2, "new").verdict, SequenceVerdict::Fresh);
}

TEST(SequenceWindowTest, UnnumberedRequestsAreRefusedAndNeverCached) {
    SequenceWindow window;
    window.Check(3, "x");
    window.Record(3, "x", "answer");
    EXPECT_EQ(window.Check(0, "y").verdict, SequenceVerdict::Unnumbered);
    window.Record(0, "y", "ignored");
    EXPECT_EQ(window.Check(0, "y").verdict, SequenceVerdict::Unnumbered);
    EXPECT_EQ(window.LastSequence(), 3u);
}

TEST(SequenceWindowTest, OnlyTheLatestAnswersAreKept) {
    SequenceWindow window;
    for (uint32_t seq = 1; seq <= SequenceWindow::KEPT_ANSWERS + 10; ++seq) {
        window.Check(seq, std::to_string(seq));
        window.Record(seq, std::to_string(seq), "a");
    }
    EXPECT_EQ(window.Check(5, "5").verdict, SequenceVerdict::Stale);
    EXPECT_EQ(
        window.Check(SequenceWindow::KEPT_ANSWERS + 10, std::to_string(SequenceWindow::KEPT_ANSWERS + 10)).verdict,
        SequenceVerdict::Replay);
}

} // namespace
