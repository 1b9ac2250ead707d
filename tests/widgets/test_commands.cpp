// The command registry: a command runs what registered it, with the
// argument its key names; other arguments do not compile.

#include <gtest/gtest.h>

#include <string>

#include "widgets/CommandRegistry.h"

namespace velmora {
namespace {

struct Request {
    int type = 0;
};
constexpr Command<> kPlain{"Plain"};
constexpr Command<Request> kWithRequest{"WithRequest"};

template <class Arg, class Given>
constexpr bool Runs = requires(CommandRegistry r, Command<Arg> c, Given g) { r.run(c, g); };
template <class Arg, class Handler>
constexpr bool Takes = requires(CommandRegistry r, Command<Arg> c, Handler h) { r.add(c, h); };

static_assert(Runs<Request, Request>);
static_assert(!Runs<Request, int>);
static_assert(!Runs<Request, std::string>);
static_assert(!Takes<Request, void (*)(const std::string&)>);
static_assert(Takes<Request, void (*)(const Request&)>);
static_assert(!Takes<void, void (*)(const Request&)>);

TEST(Commands, ARegisteredCommandRunsWithItsArgumentAndAnUnknownOneDoesNothing) {
    CommandRegistry commands;
    int plain = 0;
    int type = -1;
    EXPECT_FALSE(commands.run(kPlain));
    commands.add(kPlain, [&] { ++plain; });
    commands.add(kWithRequest, [&](const Request& r) { type = r.type; });
    EXPECT_TRUE(commands.run(kPlain));
    EXPECT_TRUE(commands.run(kWithRequest, Request{7}));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(type, 7);
    // One name, another argument type: never the handler of the other key.
    EXPECT_FALSE(commands.run(Command<int>{"WithRequest"}, 3));
    EXPECT_EQ(type, 7);
}

}  // namespace
}  // namespace velmora
