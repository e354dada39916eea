/*
 * Checks how promises settle, pass results along a chain and report rejections that nobody
 * handles. Handlers run synchronously, inside Resolve or Reject, or inside the attaching call if
 * the promise has already settled, so the tests need no event loop and can check results on the
 * next line. Copies of a Promise are handles to one shared state. The fixture collects unhandled
 * rejections in m_unhandled, and many tests check that it stays empty or holds an exact count. The
 * last tests cover lifetime: handles dropped by a running handler, abandoned chains and very long
 * ones.
 */
#include "engine/promise.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Error;
using engine::Promise;
using engine::PromiseState;

// Records what reaches the unhandled-rejection hook, and puts the previous hook back afterwards.
class PromiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook refers to this fixture object, so TearDown has to replace it before the object
        // is destroyed.
        m_previous_hook =
            engine::SetUnhandledRejectionHook([this](const Error& error) { m_unhandled.push_back(error); });
    }
    void TearDown() override { engine::SetUnhandledRejectionHook(m_previous_hook); }

    std::vector<Error> m_unhandled;

private:
    engine::UnhandledRejectionHook m_previous_hook;
};

TEST_F(PromiseTest, ContinuationsRunInAttachOrderInsideResolve) {
    Promise<int> promise;
    std::vector<std::string> log;
    promise.Then([&](int value) { log.push_back("first " + std::to_string(value)); });
    promise.Then([&](int value) { log.push_back("second " + std::to_string(value)); });
    // The Catch handler is skipped, but the promise that Catch returns still resolves at its turn
    // in the attach order. Its own continuation runs right then, which puts "after catch" before
    // "third 7".
    promise.Catch([&](const Error&) { log.push_back("catch"); }).Then([&] { log.push_back("after catch"); });
    promise.Then([&](int value) { log.push_back("third " + std::to_string(value)); });
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(promise.Resolve(7));
    log.push_back("resolve returned");

    EXPECT_EQ(log, (std::vector<std::string>{"first 7", "second 7", "after catch", "third 7", "resolve returned"}));
}

TEST_F(PromiseTest, ThenOnSettledRunsAtOnce) {
    bool resolved_ran = false;
    Promise<int>::Resolved(3).Then([&](int value) { resolved_ran = value == 3; });
    EXPECT_TRUE(resolved_ran);

    bool rejected_ran = false;
    Promise<void>::Rejected(Error("Net", "down")).Catch([&](const Error& error) {
        rejected_ran = error.Kind() == "Net";
    });
    EXPECT_TRUE(rejected_ran);

    bool finally_ran = false;
    Promise<void>::Resolved().Finally([&] { finally_ran = true; });
    EXPECT_TRUE(finally_ran);
}

TEST_F(PromiseTest, ThenReturningValueGivesPromiseOfThatValue) {
    Promise<int> source;
    Promise<std::string> text = source.Then([](int value) { return std::to_string(value * 2); });
    // The derived promise exists before there is a value; it settles inside source.Resolve, where
    // 21 becomes "42".
    EXPECT_TRUE(text.IsPending());
    source.Resolve(21);
    ASSERT_TRUE(text.IsResolved());
    EXPECT_EQ(text.Value(), "42");
}

TEST_F(PromiseTest, ThenReturningVoidGivesResolvedVoidPromise) {
    Promise<int> source;
    int seen = 0;
    Promise<void> done = source.Then([&](int value) { seen = value; });
    source.Resolve(5);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(seen, 5);
}

TEST_F(PromiseTest, ThenReturningPromiseFollowsItUntilItSettles) {
    Promise<void> window_closed;
    Promise<int> server_answer;
    // The first handler returns a promise, and the chain continues with that promise's int, not
    // with the promise itself. reward therefore needs both steps: the window closing and the
    // answer, 99 + 1 = 100.
    Promise<int> reward = window_closed.Then([&] { return server_answer; }).Then([](int value) { return value + 1; });

    window_closed.Resolve();
    // The outer handler has run by now, but the promise it returned is still open.
    EXPECT_TRUE(reward.IsPending());
    server_answer.Resolve(99);
    ASSERT_TRUE(reward.IsResolved());
    EXPECT_EQ(reward.Value(), 100);

    Promise<int> failing;
    Promise<int> followed = Promise<void>::Resolved().Then([&] { return failing; });
    failing.Reject(Error("Server", "refused"));
    ASSERT_TRUE(followed.IsRejected());
    EXPECT_EQ(followed.GetError().Message(), "refused");
    // Marks the rejection as handled; otherwise it would go to the unhandled hook when followed is
    // destroyed.
    followed.Catch([](const Error&) {});
}

TEST_F(PromiseTest, RejectionPassesThroughThenToLaterCatch) {
    Promise<int> source;
    bool then_ran = false;
    Error caught;
    // The promises between the links are temporaries that end with this statement. The links live
    // on because source holds the continuations.
    source
        .Then([&](int value) {
            then_ran = true;
            return value;
        })
        .Then([&](int) { then_ran = true; })
        .Catch([&](const Error& error) { caught = error; });

    source.Reject(Error("Timeout", "no answer"));

    // Both Then handlers are skipped, and the error reaches the Catch two links further on
    // unchanged.
    EXPECT_FALSE(then_ran);
    EXPECT_EQ(caught.ToString(), "Timeout: no answer");
    EXPECT_TRUE(m_unhandled.empty());
}

TEST_F(PromiseTest, CatchRecoversWithValue) {
    Promise<int> source;
    Promise<int> recovered = source.Catch([](const Error&) { return -1; });
    source.Reject(Error("Parse", "bad"));
    ASSERT_TRUE(recovered.IsResolved());
    EXPECT_EQ(recovered.Value(), -1);

    // With nothing to catch, the value passes through and the handler's -1 is not used.
    Promise<int> passes = Promise<int>::Resolved(4).Catch([](const Error&) { return -1; });
    EXPECT_EQ(passes.Value(), 4);
}

TEST_F(PromiseTest, CatchReturningPromiseFollowsIt) {
    Promise<int> retry;
    Promise<int> result = Promise<int>::Rejected(Error("Net", "down")).Catch([&](const Error&) { return retry; });
    EXPECT_TRUE(result.IsPending());
    retry.Resolve(8);
    EXPECT_EQ(result.Value(), 8);
}

TEST_F(PromiseTest, VoidCatchOnValuedPromiseResolvesEitherWay) {
    bool handler_ran = false;
    // A handler that returns nothing has no int to offer for the rejected case, so the result is a
    // Promise<void> and the source's value 1 is dropped.
    Promise<void> after_value = Promise<int>::Resolved(1).Catch([&](const Error&) { handler_ran = true; });
    EXPECT_TRUE(after_value.IsResolved());
    EXPECT_FALSE(handler_ran);

    Promise<void> after_error =
        Promise<int>::Rejected(Error("X", "y")).Catch([&](const Error&) { handler_ran = true; });
    EXPECT_TRUE(after_error.IsResolved());
    EXPECT_TRUE(handler_ran);
}

TEST_F(PromiseTest, TwoHandlerThenSettlesFromWhicheverRan) {
    // With two handlers exactly one runs, and both return a string, so the result settles the same
    // way from either side. A rejection taken by the second handler counts as handled.
    auto describe = [](const Promise<int>& source) {
        return source.Then([](int value) { return "value " + std::to_string(value); },
                           [](const Error& error) { return "error " + error.Kind(); });
    };
    EXPECT_EQ(describe(Promise<int>::Resolved(2)).Value(), "value 2");
    EXPECT_EQ(describe(Promise<int>::Rejected(Error("Net", ""))).Value(), "error Net");
    EXPECT_TRUE(m_unhandled.empty());
}

// Has no std::exception base and so no what() to read; the promise must supply a message of its
// own.
struct NotAStdException {};

// An exception from a handler must turn into a rejection of the next promise and must not escape
// through Resolve or Reject to the code that settled the source.
TEST_F(PromiseTest, ThrowingHandlerRejectsTheNextPromise) {
    struct Case {
        const char* name;
        std::function<Promise<int>(Promise<int>)> attach;
        bool reject_source;
        std::string expected_message;
    };
    const std::vector<Case> cases = {
        {"Then", [](Promise<int> p) { return p.Then([](int) -> int { throw std::runtime_error("boom"); }); }, false,
         "boom"},
        {"Then returning a promise",
         [](Promise<int> p) { return p.Then([](int) -> Promise<int> { throw std::runtime_error("no promise"); }); },
         false, "no promise"},
        {"Catch", [](Promise<int> p) { return p.Catch([](const Error&) -> int { throw std::out_of_range("range"); }); },
         true, "range"},
        {"not a std::exception", [](Promise<int> p) { return p.Then([](int) -> int { throw NotAStdException(); }); },
         false, "an exception that is not a std::exception"},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        Promise<int> source;
        // attach receives a copy of the handle, which shares its state with source, so settling
        // source below triggers the handler.
        Promise<int> next = test_case.attach(source);
        if (test_case.reject_source) {
            EXPECT_NO_THROW(source.Reject(Error("Net", "down")));
        } else {
            EXPECT_NO_THROW(source.Resolve(1));
        }
        ASSERT_TRUE(next.IsRejected());
        // The kind is that of the thrown exception even in the Catch case, where the source was
        // rejected with "Net".
        EXPECT_EQ(next.GetError().Kind(), "Exception");
        EXPECT_EQ(next.GetError().Message(), test_case.expected_message);
        // Handles the rejection so that the check after the loop finds no reports from these
        // cases.
        next.Catch([](const Error&) {});
    }
    EXPECT_TRUE(m_unhandled.empty());
}

// Source and both derived promises end up rejected, but a promise with a continuation passes its
// error on instead of reporting it. Only the end of the chain reports, which gives one report and
// not three.
TEST_F(PromiseTest, UnhandledChainReportsOnceAtItsEnd) {
    Promise<int> source;
    int calls = 0;
    source
        .Then([&](int value) {
            ++calls;
            return value;
        })
        .Then([&](int) { ++calls; });
    source.Reject(Error("Net", "down"));

    ASSERT_EQ(m_unhandled.size(), 1u);
    EXPECT_EQ(m_unhandled[0].ToString(), "Net: down");
    EXPECT_EQ(calls, 0);
}

TEST_F(PromiseTest, UnhandledChainKeptByHandlesReportsOnceWhenReleased) {
    {
        Promise<int> source;
        Promise<int> middle = source.Then([](int value) { return value; });
        Promise<void> last = middle.Then([](int) {});
        source.Reject(Error("Net", "down"));
        // While last is still held, a handler could yet be attached, so the report waits until the
        // block ends and its handle is gone.
        EXPECT_TRUE(m_unhandled.empty());
    }
    EXPECT_EQ(m_unhandled.size(), 1u);
}

// The promise is rejected from the start, so the report can come only from dropping its last
// handle.
TEST_F(PromiseTest, RejectedPromiseDroppedWithoutHandlerReportsOnce) {
    { Promise<void>::Rejected(Error("Load", "missing asset")); }
    ASSERT_EQ(m_unhandled.size(), 1u);
    EXPECT_EQ(m_unhandled[0].Kind(), "Load");
}

// Done ends a chain and returns nothing to attach to, so whatever is left over is reported. The
// four cases are a rejection with no handler, one with only a value handler, a value handler that
// throws, and a rejection handler that throws.
TEST_F(PromiseTest, DoneReportsRejectionsItDoesNotHandle) {
    Promise<int>::Rejected(Error("A", "")).Done();
    Promise<int>::Rejected(Error("B", "")).Done([](int) {});
    Promise<int>::Resolved(1).Done([](int) { throw std::runtime_error("in done"); });
    Promise<int>::Rejected(Error("C", "")).Done([](int) {}, [](const Error&) { throw std::runtime_error("in catch"); });
    ASSERT_EQ(m_unhandled.size(), 4u);
    EXPECT_EQ(m_unhandled[0].Kind(), "A");
    EXPECT_EQ(m_unhandled[1].Kind(), "B");
    EXPECT_EQ(m_unhandled[2].ToString(), "Exception: in done");
    // Reports what the rejection handler threw and not the original "C", since that error did
    // reach its handler.
    EXPECT_EQ(m_unhandled[3].ToString(), "Exception: in catch");
}

TEST_F(PromiseTest, DoneWithRejectionHandlerReportsNothing) {
    Error seen;
    Promise<int>::Rejected(Error("A", "")).Done([](int) {}, [&](const Error& error) { seen = error; });
    Promise<int>::Resolved(1).Done();
    EXPECT_EQ(seen.Kind(), "A");
    EXPECT_TRUE(m_unhandled.empty());
}

// With fail set, the promise is rejected before the caller can attach anything. Reporting at the
// moment of rejection would be too early here.
Promise<int> LoadLevel(bool fail) {
    if (fail) {
        return Promise<int>::Rejected(Error("Load", "no level"));
    }
    return Promise<int>::Resolved(3);
}

TEST_F(PromiseTest, RejectedReturnedAndCaughtByCallerReportsNothing) {
    bool caught = false;
    LoadLevel(true).Catch([&](const Error&) { caught = true; });
    EXPECT_TRUE(caught);
    EXPECT_TRUE(m_unhandled.empty());
}

TEST_F(PromiseTest, PendingPromiseNeverSettledReportsNothing) {
    {
        // The last handle goes while the promise is still pending. There is no error to report,
        // and the handler is dropped without running.
        Promise<int>().Then([](int) {});
    }
    EXPECT_TRUE(m_unhandled.empty());
}

// Finally counts as handling: even after a rejection the promise it returns is resolved, and
// nothing is reported.
TEST_F(PromiseTest, FinallyRunsEitherWayAndResolves) {
    for (bool reject : {false, true}) {
        SCOPED_TRACE(reject ? "rejected" : "resolved");
        Promise<int> source;
        int runs = 0;
        Promise<void> after = source.Finally([&] { ++runs; });
        if (reject) {
            source.Reject(Error("X", ""));
        } else {
            source.Resolve(1);
        }
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(after.IsResolved());
    }
    EXPECT_TRUE(m_unhandled.empty());

    // A throw inside Finally is the exception to that: it rejects the returned promise with the
    // thrown message.
    Promise<void> throwing = Promise<void>::Resolved().Finally([] { throw std::runtime_error("cleanup"); });
    EXPECT_EQ(throwing.GetError().Message(), "cleanup");
    throwing.Done([] {}, [](const Error&) {});
}

TEST_F(PromiseTest, AllKeepsInputOrderWhateverTheSettlingOrder) {
    Promise<int> a;
    Promise<int> b;
    Promise<int> c;
    Promise<std::vector<int>> all = Promise<int>::All({a, b, c});
    // Settles in the order c, a, b. Collecting results as they arrive would give 3, 1, 2, so each
    // has to go to the slot of its input.
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_TRUE(all.IsPending());
    b.Resolve(2);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_EQ(all.Value(), (std::vector<int>{1, 2, 3}));
}

// With no inputs there is no settling event to wait for, so All must resolve when it is created or
// stay pending forever.
TEST_F(PromiseTest, AllOfNothingResolvesAtOnce) {
    EXPECT_TRUE(Promise<int>::All({}).IsResolved());
    EXPECT_TRUE(Promise<int>::All({}).Value().empty());
    EXPECT_TRUE(Promise<void>::All({}).IsResolved());
}

TEST_F(PromiseTest, AllRejectsWithFirstRejectionAndIgnoresLaterOnes) {
    Promise<void> a;
    Promise<void> b;
    Promise<void> c;
    Promise<void> all = Promise<void>::All({a, b, c});
    int catches = 0;
    all.Catch([&](const Error& error) {
        ++catches;
        EXPECT_EQ(error.Kind(), "First");
    });
    b.Reject(Error("First", ""));
    EXPECT_TRUE(all.IsRejected());
    // Comes too late to change the result, and it is not reported either, because All has attached
    // to each of its inputs.
    c.Reject(Error("Second", ""));
    a.Resolve();
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(all.GetError().Kind(), "First");
    EXPECT_TRUE(m_unhandled.empty());
}

TEST_F(PromiseTest, AllOfVoidResolvesOnceEveryInputDid) {
    Promise<void> a;
    // One input has already resolved when All is called. It has to count at once, yet must not
    // resolve the whole while a is pending.
    Promise<void> all = Promise<void>::All({a, Promise<void>::Resolved()});
    EXPECT_TRUE(all.IsPending());
    a.Resolve();
    EXPECT_TRUE(all.IsResolved());
}

TEST_F(PromiseTest, RaceTakesTheFirstToSettle) {
    Promise<int> slow;
    Promise<int> fast;
    Promise<int> winner = Promise<int>::Race({slow, fast});
    fast.Resolve(2);
    // The loser still settles normally, but its value 1 no longer reaches winner.
    slow.Resolve(1);
    EXPECT_EQ(winner.Value(), 2);

    Promise<int> timeout;
    Promise<int> answer;
    Promise<int> raced = Promise<int>::Race({answer, timeout});
    timeout.Reject(Error("Timeout", ""));
    answer.Resolve(5);
    EXPECT_EQ(raced.GetError().Kind(), "Timeout");
    raced.Catch([](const Error&) { return 0; });
    EXPECT_TRUE(m_unhandled.empty());
}

// No input could ever settle an empty race, so it is rejected at once instead of staying pending.
TEST_F(PromiseTest, RaceOfNothingRejects) {
    Promise<int> raced = Promise<int>::Race({});
    EXPECT_TRUE(raced.IsRejected());
    raced.Catch([](const Error&) { return 0; });
}

// The first settling wins. Later calls return false, run no handlers and leave the state, value
// and error as they were.
TEST_F(PromiseTest, SettlingTwiceIsIgnored) {
    Promise<int> promise;
    int runs = 0;
    promise.Then([&](int) { ++runs; });
    EXPECT_TRUE(promise.Resolve(1));
    EXPECT_FALSE(promise.Resolve(2));
    EXPECT_FALSE(promise.Reject(Error("Late", "")));
    EXPECT_EQ(promise.State(), PromiseState::Resolved);
    EXPECT_EQ(promise.Value(), 1);
    EXPECT_EQ(runs, 1);

    Promise<void> rejected = Promise<void>::Rejected(Error("First", ""));
    EXPECT_FALSE(rejected.Resolve());
    EXPECT_FALSE(rejected.Reject(Error("Second", "")));
    EXPECT_EQ(rejected.GetError().Kind(), "First");
    rejected.Done([] {}, [](const Error&) {});
}

TEST_F(PromiseTest, HandlerAttachingToTheSamePromiseRunsItAtOnce) {
    Promise<int> promise;
    std::vector<std::string> log;
    promise.Then([&](int) {
        log.push_back("outer");
        // The promise already counts as resolved while its handlers run, so this one runs inside
        // Then, ahead of "second", which was attached earlier. For the same reason the Resolve(9)
        // below is refused.
        promise.Then([&](int) { log.push_back("nested"); });
        log.push_back("outer after attach");
        EXPECT_FALSE(promise.Resolve(9));
    });
    promise.Then([&](int) { log.push_back("second"); });
    promise.Resolve(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "nested", "outer after attach", "second"}));
}

TEST_F(PromiseTest, HandlerSettlingOtherPromisesRunsTheirChainsFirst) {
    Promise<void> first;
    Promise<void> second;
    std::vector<std::string> log;
    second.Then([&] { log.push_back("second's handler"); });
    first.Then([&] {
        // Runs the handlers of second to the end before returning, so its entry is logged before
        // this handler's own and before the next handler of first.
        second.Resolve();
        log.push_back("first's handler");
    });
    first.Then([&] { log.push_back("first's next handler"); });
    first.Resolve();
    EXPECT_EQ(log, (std::vector<std::string>{"second's handler", "first's handler", "first's next handler"}));
}

TEST_F(PromiseTest, HandleDroppedByItsOwnHandlerStaysValidDuringResolve) {
    auto holder = std::make_unique<Promise<int>>();
    int seen = 0;
    holder->Then([&](int value) {
        // Destroys the handle whose Resolve is still running. Resolve must keep the shared state
        // alive itself, both for value on the next line and for the second handler, giving 2 + 2 =
        // 4.
        holder.reset();
        seen = value;
    });
    holder->Then([&](int value) { seen += value; });
    holder->Resolve(2);
    EXPECT_EQ(seen, 4);
}

TEST_F(PromiseTest, AbandonedPendingChainFreesItsHandlers) {
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    {
        std::function<void()> never_called;
        {
            Promise<int> pending;
            // Both handlers hold a copy of sentinel, so watch expires only when both have been
            // freed. A chain whose promises kept each other alive in a circle would never get
            // there.
            pending.Then([sentinel](int) { return Promise<int>(); }).Then([sentinel](int) {});
            // Becomes the last handle to the pending promise once the inner block ends. It is
            // destroyed without being called, like a callback that never comes.
            never_called = [pending] { pending.Resolve(1); };
        }
        sentinel.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(PromiseTest, AHandlerOnASettledPromiseMayDropTheLastHandleAndStillReadIt) {
    using PromiseHolder = std::unique_ptr<Promise<std::string>>;
    // At 64 characters the text is stored on the heap in the common standard libraries and not
    // inside the string object, so reading it after its promise was freed would touch released
    // memory.
    const std::string text(64, 'x');
    struct Case {
        const char* name;
        bool rejected;
        std::function<void(PromiseHolder&, std::string&)> attach;
    };
    const Case cases[] = {
        {"Then", false,
         [](PromiseHolder& h, std::string& seen) {
             // The promise has already settled, so the handler runs inside this Then. It drops the
             // last outside handle and then reads value, a reference into the promise's state,
             // which Then must keep alive until the handler returns.
             h->Then([&h, &seen](const std::string& value) {
                 h.reset();
                 seen = value;
             });
         }},
        {"Catch", true,
         [](PromiseHolder& h, std::string& seen) {
             h->Catch([&h, &seen](const Error& error) {
                 h.reset();
                 seen = error.Message();
             });
         }},
        {"Done", false,
         [](PromiseHolder& h, std::string& seen) {
             h->Done([&h, &seen](const std::string& value) {
                 h.reset();
                 seen = value;
             });
         }},
        {"Done with a rejection handler", true,
         [](PromiseHolder& h, std::string& seen) {
             h->Done([](const std::string&) {},
                     [&h, &seen](const Error& error) {
                         h.reset();
                         seen = error.Message();
                     });
         }},
        {"Finally", false,
         [](PromiseHolder& h, std::string& seen) {
             Promise<std::string>* raw = h.get();
             // Finally passes no value, so the handler fetches a reference through raw before the
             // reset. After it raw points to a destroyed handle and must not be used; only the
             // reference into the shared state is still read.
             raw->Finally([&h, &seen, raw] {
                 const std::string& value = raw->Value();
                 h.reset();
                 seen = value;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromiseHolder holder = std::make_unique<Promise<std::string>>(
            c.rejected ? Promise<std::string>::Rejected(Error("E", text)) : Promise<std::string>::Resolved(text));
        std::string seen;
        c.attach(holder, seen);
        // Also shows that the handler ran before attach returned, since the handler is what
        // empties the holder.
        EXPECT_EQ(holder, nullptr);
        EXPECT_EQ(seen, text);
    }
}

TEST_F(PromiseTest, AHundredThousandLinkChainResolvesAndIsDroppedWithoutDeepening) {
    constexpr int LINKS = 100000;
    Promise<int> head;
    Promise<int> tail = head;
    for (int i = 0; i < LINKS; ++i) {
        // Overwriting tail drops the handle to the previous link, so from here on the chain is
        // held together by its own continuations, starting at head.
        tail = tail.Then([](int value) { return value + 1; });
    }
    int result = -1;
    tail.Done([&result](int value) { result = value; });
    // Settles 100000 links in this one call. With a nested call per link the stack could run out,
    // so the links have to be worked off in a loop. Each adds 1, so 0 arrives as 100000.
    head.Resolve(0);
    EXPECT_EQ(result, LINKS);

    // Links that hand back promises, settled later from the outside.
    Promise<void> start;
    Promise<void> last = start;
    // Default-constructs 1000 separate promises, not copies of one handle, so each has to be
    // resolved by itself.
    std::vector<Promise<void>> inner(1000);
    for (Promise<void>& step : inner) {
        last = last.Then([step] { return step; });
    }
    bool finished = false;
    last.Done([&finished] { finished = true; });
    start.Resolve();
    // After start resolves, the chain stops at the first inner promise. Each Resolve lets it
    // advance to the next, and finished turns true with the last.
    for (Promise<void>& step : inner) {
        step.Resolve();
    }
    EXPECT_TRUE(finished);

    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    {
        Promise<int> pending;
        Promise<int> link = pending;
        for (int i = 0; i < LINKS; ++i) {
            link = link.Then([sentinel](int value) { return value; });
        }
        sentinel.reset();
        // The test's own reference is gone, so sentinel now lives only through the copies in the
        // handlers.
        EXPECT_FALSE(watch.expired());
    }
    // Leaving the block drops the last handles to a chain that never settled. Freeing one link
    // releases the next, so this must not nest either, or 100000 destructors would run inside one
    // another.
    EXPECT_TRUE(watch.expired()) << "the abandoned chain freed every handler";
    EXPECT_TRUE(m_unhandled.empty());
}

// Reading a value that is not there throws, whereas asking a pending promise for its error gives
// an empty one.
TEST_F(PromiseTest, ValueOfUnresolvedPromiseIsAClearError) {
    EXPECT_THROW(Promise<int>().Value(), std::logic_error);
    EXPECT_TRUE(Promise<int>().GetError().IsEmpty());
}

TEST_F(PromiseTest, HookIsRestoredBySetReturningThePreviousOne) {
    int outer_calls = 0;
    const engine::UnhandledRejectionHook previous =
        engine::SetUnhandledRejectionHook([&](const Error&) { ++outer_calls; });
    // The discarded promise goes at the end of this statement, so its report reaches the hook set
    // above and not the fixture's.
    Promise<void>::Rejected(Error("X", ""));
    // Has to happen before the test returns, because the temporary hook refers to the local
    // outer_calls. From here on the fixture's hook is active again and receives "Y".
    engine::SetUnhandledRejectionHook(previous);
    Promise<void>::Rejected(Error("Y", ""));
    EXPECT_EQ(outer_calls, 1);
    ASSERT_EQ(m_unhandled.size(), 1u);
    EXPECT_EQ(m_unhandled[0].Kind(), "Y");
}

} // namespace
