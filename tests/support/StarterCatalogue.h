#pragma once
// The starter catalogue as a new installation gets it, imported once for
// all the tests of a program.

#include <cstdlib>

#include "exchange/Starter.h"
#include "support/Fakes.h"

namespace velmora::test {

inline const App& StarterApp() {
    static TestApp* t = [] {
        auto* app = new TestApp;
        ::setenv("VELMORA_STARTER", VELMORA_SOURCE_DIR "/data/starter.csf", 1);
        InstallStarter(app->app);
        ::unsetenv("VELMORA_STARTER");
        return app;
    }();
    return t->app;
}

}  // namespace velmora::test
