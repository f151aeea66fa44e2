/*
 * Runs the game's analytics against a collector on the loopback address and checks what arrives
 * there. An event goes from the controller into a queue, whose file a writer fills away from the
 * main thread; a full batch, the interval or a pause starts a transfer, and a later frame takes
 * its answer. The tests therefore alternate between advancing frames and waiting for the workers
 * or the writer before they look at anything. Folder, settings and collector outlive a simulated
 * kill, while the world does not. The last tests leave the controller aside and drive a queue on a
 * file of its own.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEventServices.h"
#include "engine/runtime/Workers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/store/PlayerPrefs.h"
#include "services/AnalyticsController.h"
#include "services/AnalyticsDelivery.h"
#include "services/AnalyticsQueue.h"
#include "services/AnalyticsQueueWriter.h"
#include "support/EngineFixture.h"
#include "support/LoopbackCollector.h"

namespace {
using namespace std::chrono_literals;
using Answer = LoopbackCollector::Answer;

const std::string GAME_HEADERS = "Content-Type, Content-Encoding, " + AnalyticsDelivery::BATCH_HEADER + ", " + AnalyticsDelivery::DROPPED_HEADER;

class AnalyticsDeliveryTest : public EngineFixture {
protected:
    // The process id and the test's name keep runs side by side out of each other's folder. The
    // name of a parameterised test holds a slash, as in ".../400", so the folder can be more than
    // one level deep and needs create_directories. Leftovers are removed first, since a queue file
    // found there would be taken up as waiting events.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::path(::testing::TempDir()) /
              ("analytics-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        StartGame();
    }
    // Undoes SetUp from the other end: the world's fixture goes first, and the prefs and the
    // folder after it.
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(Dir);
    }
    // Delivery starts before the controller exists, because the frame at the end already logs the
    // login. With consent given, that login takes seq 1 and a place in the first batch, so a test
    // that wants exactly one full batch of five logs four events more.
    void StartGame() {
        Settings.Endpoint = Collector.Url();
        AnalyticsDelivery::Start(Dir, Settings);
        Controller = Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
        Frames(1); // its start: the login event
    }
    // A kill: the world goes without the quit path, and a new run starts on the same folder. What
    // was handed to the queue's writer is in the file first, as a real kill finds it.
    void KillAndRestart() {
        // Without this wait the new run could open the queue file while the old run's last lines
        // are still on their way into it.
        ASSERT_TRUE(AnalyticsQueueWriter::Wait(15s));
        World.reset();
        World.emplace();
        Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
        // The prefs are opened anew, so the yes to usage is given again before the start; the
        // install id and the queue have to come from the folder.
        Engine::PlayerPrefs::OpenInMemory();
        Consent::AnswerUsage(true);
        StartGame();
    }
    // The parameter counts from 0 in each call, which lets a test tell from "level" where an event
    // stood in the order.
    void Log(int count, const std::string& name = "level_start") {
        for (int i = 0; i < count; ++i) Controller->LogEvent(name, "level", i);
    }
    // A frame, every transfer it started run to its end, and the frame that takes their answers.
    void Deliver() {
        Frames(1);
        ASSERT_TRUE(Engine::Workers::WaitUntilIdle(15s));
        Frames(1);
    }
    // Joins the lines of the batches in the order the collector keeps them. A batch that arrives
    // twice under one id is there once, so this counts events and not transfers; Requests() counts
    // the transfers.
    std::vector<nlohmann::json> Counted() {
        std::vector<nlohmann::json> lines;
        for (const auto& batch : Collector.Batches()) lines.insert(lines.end(), batch.Lines.begin(), batch.Lines.end());
        return lines;
    }

    LoopbackCollector Collector{GAME_HEADERS};
    // Five events make a full batch and a shorter one leaves after 30 seconds; the counts and
    // waits in the tests are worked out from these two. StartGame fills in the endpoint before
    // delivery sees the settings.
    AnalyticsDelivery::Settings Settings{"", 5, 30, 3, 5};
    std::filesystem::path Dir;
    AnalyticsController* Controller = nullptr;
};

TEST_F(AnalyticsDeliveryTest, BatchesArriveWholeInOrderWithEveryFieldAndTheRestAfterTheInterval) {
    Log(11); // with the login: 12, so two full batches and two waiting
    Deliver();
    Deliver();
    ASSERT_EQ(Counted().size(), 10u);
    // 29 seconds stop just short of the interval and one more reaches it, so the two waits
    // together pin it from both sides.
    Seconds(29);
    Deliver();
    EXPECT_EQ(Counted().size(), 10u) << "two events wait for the interval";
    Seconds(1);
    Deliver();
    const auto lines = Counted();
    ASSERT_EQ(lines.size(), 12u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["event"], i == 0 ? "login" : "level_start");
        // The login stands at index 0 and has no level, so the event at index i was logged with
        // level i - 1: the one with seq 2 carries level 0.
        if (i) {
            EXPECT_EQ(lines[i]["parameters"]["level"], double(i - 1));
        }
        EXPECT_EQ(lines[i]["schema"], AnalyticsDelivery::SCHEMA_VERSION);
        EXPECT_EQ(lines[i]["build"], TINTROVE_VERSION);
        EXPECT_EQ(lines[i]["session"], 1);
        EXPECT_EQ(lines[i]["install"].get<std::string>().size(), 32u);
        EXPECT_EQ(lines[i]["install"], lines[0]["install"]);
        EXPECT_TRUE(lines[i]["time"].is_string());
    }
    for (const auto& batch : Collector.Batches()) {
        EXPECT_EQ(batch.Encoding, "gzip");
        EXPECT_EQ(batch.Dropped, "0");
    }
    // 12 events went as 5, 5 and 2. The Deliver after 29 seconds must not have made a request of
    // its own.
    EXPECT_EQ(Collector.Requests(), 3);
}

TEST_F(AnalyticsDeliveryTest, ABatchStaysWithinItsSizeAndPauseSendsWhatWaits) {
    // With room for 1000 events the count never closes a batch here, so the split of 40 events of
    // over 4000 bytes each comes from the byte limit alone.
    Settings.BatchEvents = 1000;
    AnalyticsDelivery::Start(Dir, Settings); // the login waits unwritten, and is gone
    for (int i = 0; i < 40; ++i) Controller->LogEvent("big", "text", std::string(4000, 'a' + i % 26));
    Engine::Lifecycle::BroadcastPause(true);
    // The pause before the loop starts the first batch. Each pass lets the running transfer end,
    // takes its answer in a frame and pauses again to start the next, as what is left is far from
    // a full count and would otherwise wait for the interval.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Engine::Workers::WaitUntilIdle(15s));
        Frames(1);
        Engine::Lifecycle::BroadcastPause(true);
    }
    ASSERT_GE(Collector.Batches().size(), 3u);
    size_t lines = 0;
    for (const auto& batch : Collector.Batches()) {
        size_t bytes = 0;
        // The one added byte is the newline that ends each event in the body.
        for (const auto& line : batch.Lines) bytes += line.dump().size() + 1;
        EXPECT_LE(bytes, AnalyticsDelivery::MAX_BATCH_BYTES);
        lines += batch.Lines.size();
    }
    EXPECT_EQ(lines, 40u);
}

TEST_F(AnalyticsDeliveryTest, TheAdUnitsEventsGoToo) {
    // Logged through the ad unit's own entry point and not the controller, yet it must land in the
    // same queue, right behind the login. Two events are no full batch, hence the pause.
    Sloshkit::AdEventServices::Log("banner_load", "IronSource", "Banner");
    Engine::Lifecycle::BroadcastPause(true);
    Deliver();
    ASSERT_EQ(Counted().size(), 2u);
    EXPECT_EQ(Counted()[1]["event"], "banner_load");
    EXPECT_EQ(Counted()[1]["parameters"], (nlohmann::json{{"Network", "IronSource"}, {"Format", "Banner"}}));
}

TEST_F(AnalyticsDeliveryTest, ABatchRetriedAfterItArrivedIsCountedOnce) {
    // The collector keeps this batch although it answers 503. The game has to send it again, and
    // the unchanged batch id is what lets the collector drop the repeat: two requests, one batch,
    // five events.
    Collector.Then({503, "", true}); // it arrived, but the answer says it did not
    Log(4);
    Deliver();
    ASSERT_EQ(Collector.Requests(), 1);
    Seconds(1); // the first backoff is half a second to one
    Deliver();
    EXPECT_EQ(Collector.Requests(), 2);
    ASSERT_EQ(Collector.Batches().size(), 1u);
    EXPECT_EQ(Counted().size(), 5u);
    Log(5);
    Deliver();
    EXPECT_EQ(Counted().size(), 10u) << "the next batch is not held up";
}

TEST_F(AnalyticsDeliveryTest, FailuresBackOffFurtherEachTime) {
    // One failure more than the three requests the test makes, so that no batch can get through by
    // accident.
    for (int i = 0; i < 4; ++i) Collector.Then(500);
    Log(4);
    Deliver(); // fails: the next try within 0.5 to 1 s, then 1 to 2 s, then 2 to 4 s
    Seconds(1);
    Deliver();
    ASSERT_EQ(Collector.Requests(), 2);
    // The wait after the second failure is 1 to 2 seconds: 0.4 is too early whatever was drawn,
    // and 0.4 + 1.7 = 2.1 is late enough whatever was drawn. The 1.9 below stays under the third
    // wait's minimum of 2 in the same way.
    Seconds(0.4f);
    Deliver();
    EXPECT_EQ(Collector.Requests(), 2) << "the second wait is at least a second";
    Seconds(1.7f);
    Deliver();
    EXPECT_EQ(Collector.Requests(), 3);
    Seconds(1.9f);
    Deliver();
    EXPECT_EQ(Collector.Requests(), 3) << "the third wait is at least two seconds";
    EXPECT_TRUE(Collector.Batches().empty());
}

TEST_F(AnalyticsDeliveryTest, AThrottleIsHonouredForItsRetryAfter) {
    Collector.Then({429, "120"});
    Log(4);
    Deliver();
    ASSERT_EQ(Collector.Requests(), 1);
    // A plain first backoff would be over within a second, so silence after 119 seconds shows that
    // the header's 120 is what counts.
    Seconds(119);
    Deliver();
    EXPECT_EQ(Collector.Requests(), 1);
    Seconds(1.5f);
    Deliver();
    EXPECT_EQ(Collector.Requests(), 2);
    EXPECT_EQ(Counted().size(), 5u);
}

// A status the collector answers with, and whether the game should send the batch again after it.
// PrintTo gives a failed case a readable name in the test output.
struct Refusal {
    int Status;
    bool Retried;
    friend void PrintTo(const Refusal& refusal, std::ostream* out) { *out << "HTTP " << refusal.Status; }
};
class AnalyticsRefusalTest : public AnalyticsDeliveryTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AnalyticsRefusalTest, AClientErrorDropsTheBatchWithOneLineButATimeoutIsRetried) {
    const Refusal refusal = GetParam();
    // A dropped batch must report exactly this error; for a retried status none is announced, as a
    // retry is no error to the player's log.
    if (!refusal.Retried) ExpectError("refused a batch with HTTP " + std::to_string(refusal.Status) + "; it is dropped");
    Collector.Then(refusal.Status);
    Log(4);
    Deliver();
    Seconds(1);
    Deliver();
    // The login and four events make one full batch. Refused for good, it costs one request and
    // its five events are gone; retried, it takes two requests and all five arrive.
    EXPECT_EQ(Collector.Requests(), refusal.Retried ? 2 : 1);
    EXPECT_EQ(Counted().size(), refusal.Retried ? 5u : 0u);
    Log(5);
    Deliver();
    EXPECT_EQ(Counted().size(), refusal.Retried ? 10u : 5u) << "the next events still go";
}
// 408 is a client error by its number but is retried like the 5xx ones. The last argument names
// each case by its status, so the statuses have to differ.
INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsRefusalTest,
                         ::testing::Values(Refusal{400, false}, Refusal{404, false}, Refusal{413, false}, Refusal{408, true},
                                           Refusal{500, true}, Refusal{503, true}),
                         [](const auto& info) { return std::to_string(info.param.Status); });

// Seq 1 to 3 arrive but are answered with 503, then 4 to 11 are logged behind the throttle, and
// the new run's login is 12. After the restart the first three go again under their old id and are
// not counted twice, 4 to 8 fill a batch, and 9 to 12 wait for the interval. The 600 seconds of
// the throttle do not hold back the new run.
TEST_F(AnalyticsDeliveryTest, NothingWrittenBeforeAKillIsLostAndTheBatchInFlightKeepsItsId) {
    Collector.Then({503, "", true});            // the first batch arrives, and the game is killed before it hears so
    Collector.Then({429, "600", false, false}); // nothing more leaves before the kill
    Log(2);
    Engine::Lifecycle::BroadcastPause(true); // a short batch: the login and two
    Deliver();
    Seconds(1);
    Deliver(); // the same three again, throttled
    ASSERT_EQ(Collector.Requests(), 2);
    Log(8); // two of them written only by the interval
    Seconds(5);
    // Read before the kill from the batch that did arrive, to compare with what the new run sends.
    const std::string install = Counted().at(0)["install"];
    KillAndRestart();
    for (int i = 0; i < 3; ++i) Deliver();
    Seconds(30); // the last four wait for the interval
    Deliver();
    const auto lines = Counted();
    ASSERT_EQ(lines.size(), 12u) << "the login, ten events and the new run's login, each once";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["install"], install);
    }
}

TEST_F(AnalyticsDeliveryTest, PastTheCapTheOldestGoAndTheNextBatchSaysHowMany) {
    // CAP + 2 events with the login, so seq 1 and 2 are pushed out and the first batch begins at
    // 3.
    Log(int(AnalyticsQueue::CAP) + 1); // with the login, two too many, logged within one frame
    Deliver();
    ASSERT_FALSE(Collector.Batches().empty());
    EXPECT_EQ(Collector.Batches()[0].Dropped, "2");
    EXPECT_EQ(Collector.Batches()[0].Lines.at(0)["seq"], 3);
    Deliver();
    EXPECT_EQ(Collector.Batches().at(1).Dropped, "0") << "the count went with the batch that got through";
}

TEST_F(AnalyticsDeliveryTest, TheCollectorAnswersABrowsersPreflightForTheHeadersTheGameSends) {
    // Checks the test's own collector, not the game: a browser asks this way before a cross-origin
    // POST with custom headers, and sends nothing if one is not allowed.
    httplib::Client client("127.0.0.1", Collector.Port());
    auto answer = client.Options("/events", {{"Origin", "https://game.example"},
                                             {"Access-Control-Request-Method", "POST"},
                                             {"Access-Control-Request-Headers", GAME_HEADERS}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 204);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Methods"), "POST");
    // The list needs one element type, hence the explicit std::string around the literal.
    for (const std::string& header : {AnalyticsDelivery::BATCH_HEADER, AnalyticsDelivery::DROPPED_HEADER, std::string("Content-Encoding")})
        EXPECT_NE(answer->get_header_value("Access-Control-Allow-Headers").find(header), std::string::npos) << header;
    EXPECT_EQ(Collector.Requests(), 0) << "a preflight is not a batch";
}

class AnalyticsConsentTest : public AnalyticsDeliveryTest {
protected:
    // Set in the constructor because SetUp already starts the game, and its login must meet an
    // unanswered question.
    AnalyticsConsentTest() { AnswersConsent = false; }
    bool HasInstallId() const { return std::filesystem::exists(Dir / AnalyticsDelivery::INSTALL_FILE); }
    // The pause sends a batch that is not full, so what stays away after this was held back by
    // consent and not by the count.
    void SendAll() {
        Engine::Lifecycle::BroadcastPause(true);
        Deliver();
    }
};

TEST_F(AnalyticsConsentTest, NothingLeavesNorIsKeptBeforeTheYesAndANoOrAResetForgetsTheInstall) {
    Log(5);
    SendAll();
    // Longer than the 30 second interval, so neither a pause nor the interval may send or write
    // anything.
    Seconds(31);
    Deliver();
    EXPECT_EQ(Collector.Requests(), 0);
    EXPECT_FALSE(HasInstallId());
    EXPECT_FALSE(std::filesystem::exists(Dir / AnalyticsDelivery::QUEUE_FILE));

    Consent::AnswerUsage(true);
    EXPECT_TRUE(HasInstallId()) << "made with the first event after the yes";
    Log(2);
    SendAll();
    // Counts by name, as the yes itself brings an event that is no level_start. Had the five
    // earlier ones been kept, this would be 7.
    size_t levelStarts = 0;
    for (const auto& line : Counted()) levelStarts += line["event"] == "level_start";
    EXPECT_EQ(levelStarts, 2u) << "the events before the yes were never kept";
    const std::string first = Counted().at(0)["install"];

    AnalyticsDelivery::ForgetInstall(); // the reset of progress
    EXPECT_FALSE(HasInstallId());
    Log(1);
    SendAll();
    EXPECT_NE(Counted().back()["install"], first) << "a new install after the reset";

    Consent::AnswerUsage(false);
    EXPECT_FALSE(HasInstallId());
    const int requests = Collector.Requests();
    // After the no, five events would fill a batch, a pause would send it and 31 seconds would
    // pass the interval; none of the three may cause a request or a new id.
    Log(5);
    SendAll();
    Seconds(31);
    Deliver();
    EXPECT_EQ(Collector.Requests(), requests);
    EXPECT_FALSE(HasInstallId());
}

TEST_F(AnalyticsDeliveryTest, TheQueueFileKeepsOnlyWhatWaitsAcrossOpensAndALongWait) {
    const auto path = Dir / "queue.ndjson";
    {
        std::ofstream file(path);
        // Event 1 is acknowledged and the line of event 3 is incomplete, so only 2 waits and the
        // last seq is 2. The number of the broken line must not count as used.
        file << R"({"seq":1,"event":"a"})"
             << "\n"
             << R"({"seq":2,"event":"b"})"
             << "\n"
             << R"({"ack":1})"
             << "\n"
             << R"({"seq":3,"ev)"; // cut short by a kill
    }
    AnalyticsQueue queue;
    queue.Open(path);
    ASSERT_EQ(queue.Waiting().size(), 1u);
    EXPECT_EQ(queue.Waiting()[0].Seq, 2u);
    EXPECT_EQ(queue.LastSeq(), 2u);
    // Waits for the writer before it reads, so the count is of the finished file. It also means
    // that the second queue below opens a file nobody is still writing.
    auto lines = [&] {
        EXPECT_TRUE(AnalyticsQueueWriter::Wait(15s));
        std::ifstream file(path);
        size_t count = 0;
        for (std::string line; std::getline(file, line);) ++count;
        return count;
    };
    EXPECT_EQ(lines(), 2u) << "the ack and the one that waits";
    // Pushes 3 * CAP events without an acknowledgement. The last has seq 2 + 3 * CAP, and the
    // reopened queue holds the newest CAP of them.
    for (uint64_t seq = 3; seq < 3 + 3 * AnalyticsQueue::CAP; ++seq) {
        queue.Push(seq, R"({"seq":)" + std::to_string(seq) + "}");
        if (seq % 100 == 0) queue.Persist();
    }
    queue.Persist();
    EXPECT_LE(lines(), 2 * AnalyticsQueue::CAP + 2) << "a long wait offline does not grow the file past twice the cap";
    AnalyticsQueue reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.Waiting().size(), AnalyticsQueue::CAP);
    EXPECT_EQ(reopened.LastSeq(), 2 + 3 * AnalyticsQueue::CAP);
}

// A host that copies the file on (the browser's storage) is told on the main thread after each
// change is in it.
TEST_F(AnalyticsDeliveryTest, TheHostIsToldOfEveryChangeOnceItIsInTheQueueFile) {
    const auto path = Dir / "told.ndjson";
    std::vector<std::string> told;
    // Takes the hook away on every way out, a failed ASSERT included. Declared after the path and
    // the list, it goes before them, so the hook cannot outlive what it refers to.
    struct Unhook {
        ~Unhook() { AnalyticsQueue::SetOnWritten(nullptr); }
    } unhook;
    AnalyticsQueue::SetOnWritten([&] {
        std::ifstream file(path);
        told.push_back(file ? std::string(std::istreambuf_iterator<char>(file), {}) : "(none)");
    });
    AnalyticsQueue queue;
    queue.Open(path);
    queue.Push(1, R"({"seq":1})");
    queue.Push(2, R"({"seq":2})");
    // The steps build on each other and their order matters. Ack(1) is appended because event 2
    // still waits; Ack(2) leaves nothing waiting, so the file is replaced by that one line; Clear
    // removes the file.
    const std::vector<std::pair<std::function<void()>, std::string>> changes = {
        {[&] { queue.Persist(); }, "{\"seq\":1}\n{\"seq\":2}\n"},
        {[&] { queue.MarkBatch(1, 1); }, "{\"seq\":1}\n{\"seq\":2}\n{\"batch\":[1,1]}\n"},
        {[&] { queue.Ack(1); }, "{\"seq\":1}\n{\"seq\":2}\n{\"batch\":[1,1]}\n{\"ack\":1}\n"},
        {[&] { queue.Ack(2); }, "{\"ack\":2}\n"},
        {[&] { queue.Clear(); }, "(none)"},
    };
    for (const auto& [change, file] : changes) {
        const size_t before = told.size();
        change();
        ASSERT_TRUE(AnalyticsQueueWriter::Wait(15s));
        Frames(1);
        // Exactly one call for each change, made by the frame after the write and not by the
        // writer itself.
        ASSERT_EQ(told.size(), before + 1);
        EXPECT_EQ(told.back(), file);
    }
}
// The acknowledgement that empties the queue writes the file anew and syncs it, which on a real
// disk costs about a frame: the main thread hands it on and goes on while the disk works.
TEST_F(AnalyticsDeliveryTest, TheAcknowledgementThatEmptiesTheQueueDoesNotWaitForTheDisk) {
    const auto path = Dir / "slow.ndjson";
    struct Disk {
        std::atomic<bool> Slow = false;
        std::atomic<int> Replaced = 0;
    };
    auto disk = std::make_shared<Disk>(); // the writer's copy outlives a test that fails early
    std::promise<void> release;
    // A shared future is used because the function has to be copyable, which a plain future is
    // not. The wait is capped at 10 seconds so that a failing test ends instead of hanging the
    // writer.
    AnalyticsQueue queue([disk, released = release.get_future().share()](const auto& file, const std::string& text) {
        if (disk->Slow) released.wait_for(10s); // busy until the test lets it go
        ++disk->Replaced;
        return AnalyticsQueue::ReplaceSynced(file, text);
    });
    queue.Open(path);
    queue.Push(1, R"({"seq":1})");
    queue.Persist();
    queue.MarkBatch(1, 1);
    ASSERT_TRUE(AnalyticsQueueWriter::Wait(15s));
    // Set only after the earlier writes are through, so that the replacement caused by Ack(1) is
    // the one that blocks.
    disk->Slow = true;
    const int before = disk->Replaced;
    queue.Ack(1);
    // The writer is held until release, so a higher count here could only mean that Ack itself sat
    // out the disk's wait.
    EXPECT_EQ(disk->Replaced, before) << "the acknowledgement waited for the file's sync";
    release.set_value();
    ASSERT_TRUE(AnalyticsQueueWriter::Wait(15s));
    EXPECT_EQ(disk->Replaced, before + 1);
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{\"ack\":1}\n");
}
TEST_F(AnalyticsDeliveryTest, AWriteThatFailedIsMadeGoodByTheNextWithOneLine) {
    const auto path = Dir / "failing.ndjson";
    auto full = std::make_shared<std::atomic<bool>>(true);
    // Stands in for a full disk: the text returned is what the error line carries. The flag is
    // shared with the writer's copy, so the test can switch it later.
    AnalyticsQueue queue([full](const auto& file, const std::string& text) {
        return *full ? file.string() + " cannot write" : AnalyticsQueue::ReplaceSynced(file, text);
    });
    queue.Open(path);
    queue.Push(1, R"({"seq":1})");
    queue.Push(2, R"({"seq":2})");
    queue.Persist();
    ExpectError("analytics queue: " + path.string() + " cannot write");
    queue.Ack(2); // the file should shrink to the ack, and cannot
    ASSERT_TRUE(AnalyticsQueueWriter::Wait(15s));
    Frames(1);
    *full = false;
    queue.Push(3, R"({"seq":3})");
    queue.Persist();
    ASSERT_TRUE(AnalyticsQueueWriter::Wait(15s));
    std::ifstream file(path);
    // Appended to the old file, event 3 would follow 1 and 2 with no acknowledgement between them,
    // and a later run would send those two again.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{\"ack\":2}\n{\"seq\":3}\n")
        << "the file is written anew, not appended to what it lacks";
}
} // namespace
