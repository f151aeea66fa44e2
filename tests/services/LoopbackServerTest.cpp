#include <gtest/gtest.h>

#include <string>

#include "support/LoopbackServer.h"

namespace {

// A test may end before its server's thread got going; tearing the server down must still stop
// it (stopped too early, its thread stayed in accept() and the test hung). Some of them are asked
// something right away, which a server not yet listening would refuse.
TEST(LoopbackServer, ItAnswersAtOnceAndStopsWhenTornDownAtOnce) {
    for (int i = 0; i < 200; ++i) {
        LoopbackServer server;
        if (i % 50 != 0) continue;
        server.Serve([](auto&, httplib::Response& response) { response.set_content("up", "text/plain"); });
        const std::string url = server.Url("");
        httplib::Client client(url);
        auto answer = client.Get("/");
        ASSERT_TRUE(answer) << url;
        EXPECT_EQ(answer->body, "up");
    }
}

} // namespace
