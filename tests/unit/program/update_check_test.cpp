// The start-up update check against the loopback fake server.
#include <gtest/gtest.h>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/online.h"
#include "platform/forms/message_box.h"
#include "program/core/update_page.h"
#include "program/shell.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/fakes/responsiveness_probe.h"
#include "tests/unit/program/config_file.h"
#include "tests/unit/program/fake_log.h"

namespace quavio {
namespace {

// Runs the update check against a page served on the loopback address and looks at the stored
// lines, the message boxes and the number of requests. SetUp replaces the online probe and the box
// handler, points the configured host at the fake server and creates the relay before any check
// starts. Serve sets the page, and Check then starts the request, waits for the worker and pumps
// messages so that the reply is applied before a test looks.
constexpr const char* kPage = "/quavio/quavio.html";

// Two hex digits per byte let a page with line ends, quotes or Chinese text stand in the route's
// JSON without escaping. The bytes are taken as unsigned, so the shift gives an index from 0 to 15
// even for bytes above 127.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Some tests call this several times for the same path and rely on the newest body being the one
// served.
void Serve(const std::string& body) {
    ASSERT_TRUE(fake::AddRoutes("[{\"path\": \"" + std::string(kPage) + "\", \"body_hex\": \"" +
                                Hex(body) + "\"}]"));
}

bool Online() { return true; }
bool Offline() { return false; }

struct UpdateCheck : ::testing::Test {
    Shell shell;
    std::vector<forms::MessageBoxRequest> boxes;
    int requests_before = 0;

    void SetUp() override {
        SetOnlineProbe(&Online);
        forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        UseHost("127.0.0.1:" + std::to_string(fake::Port()));
        // The server's count runs on from test to test, so Requests reports only the difference
        // from here.
        requests_before = fake::RequestCount(kPage);
        ASSERT_TRUE(CreateRelay(shell));
    }
    // The check as start-up runs it, then the message loop until its reply
    // has been applied.
    void Check() {
        RunUpdateCheckWhenOnline(shell);
        ASSERT_TRUE(WaitForShellWorkers(shell, 30000));
        // The worker can be done while its reply still waits in this thread's queue, so the queue
        // is emptied once more.
        test::PumpPending();
    }
    void TearDown() override {
        SetOnlineProbe(nullptr);
        // The handler holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        forms::SetMessageBoxHandler({});
        test::RemoveConfigFile();
    }
    void UseHost(const std::string& host, std::vector<std::string> more = {}) {
        // The value "keep" shows whether a check wrote anything: it stays when a reply is refused.
        std::vector<std::string> lines = {"[服务]", "更新主机=" + host, "[版本]", "1=keep"};
        lines.insert(lines.end(), more.begin(), more.end());
        test::WriteConfigLines(lines);
    }
    int Requests() { return fake::RequestCount(kPage) - requests_before; }
    std::string Stored(int key) {
        return Config().ReadText(cfg::kVersion, std::to_string(key).c_str(), "<absent>");
    }
};

TEST_F(UpdateCheck, SixLinesAreStoredAsBitTextAndTheOwnVersionShowsNothing) {
    const std::string page = "欢迎|晴天\r\npreview|x\r\n\r\nfour\r\nfive\r\nx|0.2\r\n";
    Serve(page);
    Check();
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(shell.update_reply, page);
    // The empty third line counts, but the line end after the sixth doesn't start a seventh.
    ASSERT_EQ(shell.update_lines.size(), 6u);
    EXPECT_EQ(shell.update_lines[1], "preview|x");
    EXPECT_EQ(Stored(1), BitText("欢迎|晴天"));
    EXPECT_EQ(Stored(1).size(), 9u * 8u);  // four two-byte characters and the bar
    EXPECT_EQ(Stored(2), BitText("preview|x"));
    // Empty and not "<absent>": the key is written even for an empty line.
    EXPECT_EQ(Stored(3), "");
    EXPECT_EQ(Stored(6), BitText("x|0.2"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdateCheck, AnotherVersionIsAnnounced) {
    // The offered version is what follows the bar, so a bare "0.2" is announced although it looks
    // like the program's own version.
    for (const char* last : {"x|0.3", "0.2"}) {  // without a bar the offer is empty
        boxes.clear();
        Serve(std::string("1\r\n2\r\n3\r\n4\r\n5\r\n") + last);
        Check();
        EXPECT_EQ(Stored(6), BitText(last));
        ASSERT_EQ(boxes.size(), 1u) << last;
        EXPECT_EQ(boxes[0].text, "有新版本,请到论坛下载新版本");
        EXPECT_EQ(boxes[0].type, UINT(MB_ICONINFORMATION | MB_OK));
    }
}

TEST_F(UpdateCheck, OtherThanSixLinesStoresNothingButKeepsTheLines) {
    // These pages give five lines, seven lines, six followed by an empty seventh, and no text at
    // all. Two of them end in a newer version, yet no box may appear.
    for (const char* page : {"1\r\n2\r\n3\r\n4\r\nx|0.3", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nx|0.3",
                             "1\r\n2\r\n3\r\n4\r\n5\r\nx|0.3\r\n\r\n", ""}) {
        Serve(page);
        Check();
        EXPECT_EQ(shell.update_reply, page);
        EXPECT_NE(shell.update_lines.size(), 6u);
        EXPECT_EQ(Stored(1), "keep") << page;
        EXPECT_EQ(Stored(2), "<absent>") << page;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdateCheck, TheWindowThreadNeverWaitsForThePage) {
    ASSERT_TRUE(fake::AddRoutes("[{\"path\": \"" + std::string(kPage) +
                                "\", \"delay\": 2, \"body\": \"1\\r\\n2\\r\\n3\\r\\n4\\r\\n5\\r\\nx|0.3\"}]"));
    test::ResponsivenessProbe probe(shell.relay);
    const DWORD start = GetTickCount();
    RunUpdateCheckWhenOnline(shell);
    EXPECT_LT(GetTickCount() - start, 500u) << "the request runs on a worker";
    // Still empty because the reply is applied only when this thread handles messages, which it
    // hasn't done yet.
    EXPECT_TRUE(shell.update_lines.empty());
    ASSERT_TRUE(WaitForShellWorkers(shell, 30000));  // pumps, as the message loop would
    test::PumpPending();
    EXPECT_LT(probe.Stop(), 100u);
    // Guards the check above: a probe that hardly ran would report no delay either.
    EXPECT_GT(probe.samples(), 20);
    EXPECT_EQ(shell.update_lines.size(), 6u);
    EXPECT_EQ(boxes.size(), 1u) << "announced when the reply arrives";
}

TEST_F(UpdateCheck, NoRequestWhenOfflineOrWithoutHost) {
    Serve("1\r\n2\r\n3\r\n4\r\n5\r\nx|0.3");
    SetOnlineProbe(&Offline);
    Check();
    // Back online, so that the next two checks can be stopped only by the host: first an empty
    // one, then no config file at all.
    SetOnlineProbe(&Online);
    UseHost("");
    Check();
    test::RemoveConfigFile();
    Check();
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(shell.update_lines.empty());
}

TEST_F(UpdateCheck, AFailedRequestIsSilent) {
    UseHost("127.0.0.1:" + std::to_string(fake::ClosedPort()));
    Check();
    EXPECT_EQ(shell.update_reply, "");
    EXPECT_EQ(Stored(1), "keep");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace quavio
