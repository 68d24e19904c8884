/*
 * Checks that a registry refuses a name or a class it already holds, and that the refusals leave
 * the first entry, its fields and both ways of finding it, by name and by type, as they were.
 */
#include "platform/engine/Registry.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using enginetest::Probe;

namespace {

class Other : public Component {
public:
    float speed = 1;
};

}  // namespace

TEST(Registry, ASecondClassUnderATakenNameIsRefusedAndTheFirstStays) {
    Registry r;
    Probe::Register(r);
    const ClassInfo* first = r.Find("Probe");
    ASSERT_NE(first, nullptr);
    // Counted before the refused calls, so that a field slipped into the taken entry by the
    // chained call shows.
    const std::size_t fields = first->fields.size();

    EXPECT_THROW(r.Add<Other>("Probe").field("speed", &Other::speed), std::logic_error);
    EXPECT_THROW(Probe::Register(r), std::logic_error) << "the same class twice is refused too";

    EXPECT_EQ(r.Find("Probe"), first);
    EXPECT_EQ(r.Find(std::type_index(typeid(Probe))), first);
    EXPECT_EQ(r.Find(std::type_index(typeid(Other))), nullptr);
    EXPECT_EQ(first->fields.size(), fields);
    EXPECT_EQ(r.classes().size(), 1u);

    r.Add<Other>("Other");
    EXPECT_NE(r.Find("Other"), nullptr) << "a free name is still taken";
}
