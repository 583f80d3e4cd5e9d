// Naming the class whose code called, through a forwarded source location.
#include <gtest/gtest.h>

#include <string>

#include "game/core/calling_class.h"

namespace Shop {

// The code that wants to know its caller forwards the caller's location.
inline std::string WhoCalls(Core::CallerLocation from = Core::CallerLocation::current()) {
    return Core::Extensions::NameOfCallingClass(from);
}

class Controller {
  public:
    static constexpr std::string_view kTypeName = "Shop.Controller";
    std::string Buy() const { return WhoCalls(); }
    std::string FromLambda() const {
        auto inner = [] { return WhoCalls(); };
        return inner();
    }
    template <class T>
    std::string Generic(T) {
        return WhoCalls();
    }
    struct Cell {
        std::string Click() { return WhoCalls(); }
    };
};

class Unregistered {
  public:
    std::string Buy() { return WhoCalls(); }
};

std::string FreeFunction() {
    return WhoCalls();
}

}  // namespace Shop

namespace {

TEST(CallingClassTest, NamesTheRegisteredClassOfTheCallersFunction) {
    if (!Core::kCallerLocationIsQualified) GTEST_SKIP() << "this compiler gives only bare function names";
    Core::RegisterClassName<Shop::Controller>();
    Core::RegisterClassName("Shop.Controller");  // twice is harmless
    EXPECT_TRUE(Core::IsRegisteredClassName("Shop.Controller"));
    Shop::Controller controller;
    EXPECT_EQ(controller.Buy(), "Shop.Controller");
    EXPECT_EQ(controller.FromLambda(), "Shop.Controller");
    EXPECT_EQ(controller.Generic(3), "Shop.Controller");
    EXPECT_EQ(Shop::Controller::Cell{}.Click(), "Shop.Controller.Cell");  // nested in a registered class
}

TEST(CallingClassTest, WithoutADeclaringClassGivesTheFunctionsOwnName) {
    EXPECT_EQ(Shop::FreeFunction(), "FreeFunction");
    EXPECT_EQ(Shop::Unregistered{}.Buy(), "Buy");  // an unregistered class reads as a namespace
    EXPECT_FALSE(Core::IsRegisteredClassName("Shop"));
}

}  // namespace
