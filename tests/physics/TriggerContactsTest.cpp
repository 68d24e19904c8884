/*
 * Checks which trigger contacts are delivered, to which objects and in what order, by reading the
 * lines the probes write. A test lays out objects, runs frames and takes the log; taking empties
 * it, so a comparison covers only the frames since the last one. Expected lines depend on the
 * order in which the objects were created. LeaveOnEnter and KnockOut change the world from inside
 * a callback, and the last test compares a moving crowd with a plain check of every pair.
 */
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <map>
#include <set>

using physicstest::ContactLog;
using physicstest::ContactProbe;
using physicstest::PhysicsFixture;
using Lines = std::vector<std::string>;

TEST(TriggerContacts, ObjectsMovedByCodeEnterStayAndExit) {
    PhysicsFixture f;
    auto& a = f.Box("A", {0, 0}, {100, 100});
    auto& b = f.Circle("B", {400, 0}, 30);
    f.Frames(1);
    // B's near edge is at 370 and A ends at 50.
    EXPECT_TRUE(f.log->Take().empty());

    PhysicsFixture::MoveTo(b, {70, 0});  // circle reaches 40 < 50: overlapping
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"A+B", "B+A"}));
    f.Frames(3);
    // Three frames give three stays for each side; the frame of the enter had none.
    EXPECT_EQ(f.log->Take(), (Lines{"A=B", "B=A", "A=B", "B=A", "A=B", "B=A"}));

    PhysicsFixture::MoveTo(a, {-100, 0});  // edge at -50, circle from 40: apart
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"A-B", "B-A"}));
    f.Frames(2);
    EXPECT_TRUE(f.log->Take().empty());
}

TEST(TriggerContacts, AtLeastOneTriggerMakesAContact) {
    struct Case {
        bool aTrigger, bTrigger, contact;
    };
    // The boxes overlap from 10 to 50 on both axes in each case, so only the trigger flags decide.
    for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, true},
                         Case{false, false, false}}) {
        PhysicsFixture f;
        f.Box("A", {0, 0}, {100, 100}, c.aTrigger);
        f.Box("B", {60, 60}, {100, 100}, c.bTrigger);
        f.Frames(2);
        // Two frames give an enter and a stay, each heard by both sides: four lines.
        EXPECT_EQ(f.log->Take().size(), c.contact ? 4u : 0u) << c.aTrigger << c.bTrigger;
    }
}

TEST(TriggerContacts, AnObjectNeverMeetsWhatHangsBelowIt) {
    PhysicsFixture f;
    // The four boxes overlap one another, so the missing pairs below are due to the hierarchy
    // alone.
    auto& zombie = f.Box("Zombie", {0, 0}, {100, 100});
    auto& hitBox = f.Box("HitBox", {0, 10}, {60, 60});
    auto& other = f.Box("Other", {20, 0}, {60, 60});
    auto& shadow = f.Box("Shadow", {0, -10}, {60, 60});
    hitBox.transform().SetParent(&zombie.transform());
    shadow.transform().SetParent(&hitBox.transform());
    other.transform().SetParent(&zombie.transform());
    f.Frames(1);
    // Siblings meet; nothing meets its parent or grandparent.
    EXPECT_EQ(f.log->Take(), (Lines{"HitBox+Other", "Other+HitBox", "Other+Shadow", "Shadow+Other"}));
    // Cutting Shadow loose frees it from its parent HitBox and its grandparent Zombie at once.
    // Those two pairs enter, while its contact with Other simply goes on.
    shadow.transform().SetParent(nullptr);
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"Zombie+Shadow", "Shadow+Zombie", "HitBox=Other", "Other=HitBox", "HitBox+Shadow",
                                    "Shadow+HitBox", "Other=Shadow", "Shadow=Other"}));
}

TEST(TriggerContacts, DeliveredInRegistrationOrder) {
    PhysicsFixture f;
    // Created far apart, then piled up in reverse, so the broad phase finds them in another order.
    f.Box("A", {0, 0}, {50, 50});
    f.Box("B", {1000, 0}, {50, 50});
    auto& c = f.Box("C", {2000, 0}, {50, 50});
    // C meets A a frame before B arrives, so the pair A and C is the oldest contact by the time B
    // touches both.
    PhysicsFixture::MoveTo(c, {10, 0});
    f.Frames(1);
    PhysicsFixture::MoveTo(*f.world->Find("B"), {5, 5});
    f.Frames(1);
    // The first frame gives A and C. The second goes through the pairs as AB, AC, BC: enters and
    // stays are mixed, sorted by the creation order of the objects and not by kind or by age of
    // the contact.
    EXPECT_EQ(f.log->Take(), (Lines{"A+C", "C+A", "A+B", "B+A", "A=C", "C=A", "B+C", "C+B"}));
}

TEST(TriggerContacts, LeavingTheWorldEndsTheContact) {
    struct Case {
        const char* how;
        void (*leave)(PhysicsFixture&, engine::GameObject&);
        // Disabling only the collider leaves the object active, so its probe still hears the exit.
        // An object that is destroyed or inactive hears nothing more.
        bool hearsExit;  // the leaving object hears its own exit
    };
    const Case cases[] = {
        {"destroyed", [](PhysicsFixture& f, engine::GameObject& o) { f.world->Destroy(&o); }, false},
        {"deactivated", [](PhysicsFixture&, engine::GameObject& o) { o.SetActive(false); }, false},
        {"collider disabled",
         [](PhysicsFixture&, engine::GameObject& o) { o.GetComponent<physics::BoxCollider2D>()->setEnabled(false); },
         true},
    };
    for (const Case& c : cases) {
        PhysicsFixture f;
        f.Box("A", {0, 0}, {100, 100});
        auto& b = f.Box("B", {20, 0}, {100, 100});
        f.Frames(2);
        // Drops the enter and stay lines, so that only the consequences of leaving are compared.
        f.log->Take();
        c.leave(f, b);
        f.Frames(1);  // a destroyed object goes at the end of this frame
        const Lines expected = c.hearsExit ? Lines{"A-B", "B-A"} : Lines{"A-B"};
        EXPECT_EQ(f.log->Take(), expected) << c.how;
        // The exit must come once: later frames neither repeat it nor keep the pair as touching.
        f.Frames(2);
        EXPECT_TRUE(f.log->Take().empty()) << c.how;
        EXPECT_EQ(f.physics->touchingCount(), 0u) << c.how;
    }
}

TEST(TriggerContacts, ReactivatedObjectEntersAgain) {
    PhysicsFixture f;
    f.Box("A", {0, 0}, {100, 100});
    auto& b = f.Box("B", {20, 0}, {100, 100});
    f.Frames(1);
    b.SetActive(false);
    f.Frames(1);
    b.SetActive(true);
    f.Frames(1);
    // B is inactive when the contact ends, so only A hears that exit. On its return both sides
    // hear a new enter and not a stay.
    EXPECT_EQ(f.log->Take(), (Lines{"A+B", "B+A", "A-B", "A+B", "B+A"}));
}

namespace {

/// Leaves the world on its first contact.
class LeaveOnEnter : public engine::Component {
public:
    // Deactivates its own object while the step's contacts are still being delivered, so the
    // deliveries that follow must cope with a collider that has just gone.
    void OnTriggerEnter2D(engine::Component&) override { gameObject().SetActive(false); }
};

}  // namespace

TEST(TriggerContacts, ColliderLeavingDuringDeliveryLeavesNoContactHalfOpen) {
    PhysicsFixture f;
    auto& a = f.Box("A", {0, 0}, {100, 100});
    // A has its probe from Box as well, so the enter is logged besides being acted on.
    a.AddComponent<LeaveOnEnter>();
    f.Box("B", {30, 0}, {100, 100});
    // C covers x = -80 to 20 and B covers -20 to 80, so they touch each other and their contact
    // outlives A.
    f.Box("C", {-30, 0}, {100, 100});
    f.Frames(3);
    // A leaves while hearing of B: neither B nor C ever hear of A, so no contact is left open.
    EXPECT_EQ(f.log->Take(), (Lines{"A+B", "B+C", "C+B", "B=C", "C=B", "B=C", "C=B"}));
    // Only B and C are left as a touching pair.
    EXPECT_EQ(f.physics->touchingCount(), 1u);
}

namespace {

/// Sends whatever it meets out of the world.
class KnockOut : public engine::Component {
public:
    // Deactivates the other side of the contact, which at that moment may still have its own enter
    // and the exits of earlier contacts to come.
    void OnTriggerEnter2D(engine::Component& other) override { other.gameObject().SetActive(false); }
};

}  // namespace

TEST(TriggerContacts, ExitWaitingInTheSameStepIsDeliveredWhenItsColliderLeaves) {
    PhysicsFixture f;
    // Created first, so its contact with A is delivered ahead of the one between A and B.
    f.Box("X", {500, 0}, {100, 100}).AddComponent<KnockOut>();
    auto& a = f.Box("A", {0, 0}, {100, 100});
    f.Box("B", {30, 0}, {100, 100});
    f.Frames(1);
    // Discards the enter of A and B; what matters is that this contact is open before A moves.
    f.log->Take();
    PhysicsFixture::MoveTo(a, {500, 0});  // leaves B for X, which knocks it out before B hears of it
    f.Frames(1);
    // X hears A and deactivates it. B still gets the exit that was waiting, and X gets an exit for
    // the enter it had heard. A is inactive by then and hears none of it.
    EXPECT_EQ(f.log->Take(), (Lines{"X+A", "B-A", "X-A"}));
}

TEST(TriggerContacts, LayersThatDoNotMeetMakeNoContact) {
    // Only Bullets has an entry, and it names Zombies, so bullets and heroes do not meet. Zombies
    // and heroes have no entry and do meet.
    PhysicsFixture f(R"({"layers": ["Default", "Zombies", "Heroes", "Bullets"],
                         "collisions": {"Bullets": ["Zombies"]}})");
    auto& bullet = f.Box("Bullet", {0, 0}, {20, 20});
    auto& zombie = f.Box("Zombie", {5, 0}, {20, 20});
    auto& hero = f.Box("Hero", {-5, 0}, {20, 20});
    // Layer numbers are indices into the list above: 3 is Bullets, 1 Zombies and 2 Heroes. The
    // boxes share x = -5 to 5, so position rules out no pair.
    bullet.setLayer(3);
    zombie.setLayer(1);
    hero.setLayer(2);
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"Bullet+Zombie", "Zombie+Bullet", "Zombie+Hero", "Hero+Zombie"}));

    hero.setLayer(1);  // now a zombie: the bullet meets it too
    f.Frames(1);
    Lines lines = f.log->Take();
    // Looks for this one line because the contacts that go on write theirs too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Bullet+Hero"), lines.end());

    zombie.setLayer(2);  // now a hero: out of the bullet's reach, still beside the other
    f.Frames(1);
    lines = f.log->Take();
    // Nobody moved: the layer change alone ends the bullet's contact with Zombie, while Hero, now
    // on layer 1, keeps its own.
    EXPECT_EQ(lines, (Lines{"Bullet-Zombie", "Zombie-Bullet", "Bullet=Hero", "Hero=Bullet", "Zombie=Hero", "Hero=Zombie"}));
}

TEST(TriggerContacts, ChildColliderOfABodyReportsToBothObjects) {
    PhysicsFixture f;
    f.physics->setGravity({0, 0});
    auto& zombie = f.world->CreateObject("Zombie");
    // Zombie has a probe and a body but no collider of its own; what it hears comes from HitBox, a
    // collider below it.
    zombie.AddComponent<ContactProbe>();
    zombie.AddComponent<physics::Rigidbody2D>().bodyType = physics::RigidbodyType2D::Kinematic;
    auto& hitBox = f.Box("HitBox", {0, 0}, {40, 40});
    hitBox.transform().SetParent(&zombie.transform(), false);
    f.Box("Bullet", {500, 0}, {10, 10});

    // One step carries HitBox to x = 475 to 515, over the bullet at 495 to 505.
    zombie.GetComponent<physics::Rigidbody2D>()->MovePosition({495, 0});
    f.Frames(1);
    EXPECT_NEAR(zombie.transform().position().x, 495.0, 1e-3);
    // Two objects hear of the bullet, but the bullet hears once, and of the object that holds the
    // collider.
    EXPECT_EQ(f.log->Take(), (Lines{"HitBox+Bullet", "Zombie+Bullet", "Bullet+HitBox"}));
}

TEST(TriggerContacts, CrowdAgreesWithAPlainOverlapCount) {
    // Circles wander, leave and come back; what each object has heard must always match which
    // circles overlap, and queries must find exactly the circles they touch.
    PhysicsFixture f;
    // A fixed seed makes a failing frame come up again on the next run.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    struct Body {
        engine::GameObject* o;
        float r;
    };
    std::vector<Body> bodies;
    for (int i = 0; i < 60; ++i) {
        // Radii run from 20 to 40, large for a field of 600 by 300, so contacts start and end
        // often.
        const float r = 20 + 20 * unit(rng);
        bodies.push_back({&f.Circle("Z" + std::to_string(i), {600 * unit(rng), 300 * unit(rng)}, r), r});
    }
    auto overlap = [](const Body& a, const Body& b) {
        const engine::Vector3 d = a.o->transform().position() - b.o->transform().position();
        // Compares squares, which saves the root; circles that just touch count as overlapping.
        return d.x * d.x + d.y * d.y <= (a.r + b.r) * (a.r + b.r);
    };
    std::set<std::pair<std::string, std::string>> heard;  // (receiver, other)
    for (int frame = 0; frame < 100; ++frame) {
        for (Body& b : bodies) {
            engine::Vector3 p = b.o->transform().position();
            // Moves at most 15 along each axis, and the clamp keeps the crowd inside the field.
            p.x = std::clamp(p.x + 30 * (unit(rng) - 0.5f), 0.0f, 600.0f);
            p.y = std::clamp(p.y + 30 * (unit(rng) - 0.5f), 0.0f, 300.0f);
            b.o->transform().setPosition(p);
        }
        if (frame % 5 == 0) {
            // Every fifth frame switches one body, going through them in order: frame 10 takes
            // body 2.
            engine::GameObject* o = bodies[static_cast<std::size_t>(frame / 5 % 60)].o;
            o->SetActive(!o->activeSelf());
            // An inactive object does not hear its own exits, so its side is forgotten here. The
            // entries of the others about it go when their exit lines are read.
            if (!o->activeSelf()) std::erase_if(heard, [&](const auto& h) { return h.first == o->name(); });
        }
        f.Frames(1);
        for (const std::string& line : f.log->Take()) {
            // The names are "Z" and a number, so the first of these characters is the kind of
            // contact.
            const auto at = line.find_first_of("+=-");
            const std::pair<std::string, std::string> side{line.substr(0, at), line.substr(at + 1)};
            const bool known = heard.count(side) == 1;
            // An enter must be news, while a stay or exit needs an enter heard before it.
            ASSERT_EQ(known, line[at] != '+') << line << " in frame " << frame;
            if (line[at] == '+') heard.insert(side);
            if (line[at] == '-') heard.erase(side);
        }
        for (const Body& a : bodies) {
            if (!a.o->activeSelf()) continue;
            std::vector<std::string> expected, found;
            for (const Body& b : bodies) {
                if (&a == &b || !b.o->activeSelf()) continue;
                // Asks in both directions as the loops go round, so each side of a pair is checked
                // for itself.
                ASSERT_EQ(heard.count({a.o->name(), b.o->name()}) == 1, overlap(a, b))
                    << a.o->name() << " and " << b.o->name() << " in frame " << frame;
                if (overlap(a, b)) expected.push_back(b.o->name());
            }
            const engine::Vector2 center{a.o->transform().position()};
            // A query with a's own centre and radius must find what a touches, and also a itself,
            // which is left out.
            for (auto* c : f.physics->OverlapCircleAll(center, a.r)) {
                if (&c->gameObject() != a.o) found.push_back(c->gameObject().name());
            }
            // Only the set of circles is compared here, not the order in which the query lists
            // them.
            std::sort(expected.begin(), expected.end());
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << a.o->name() << " in frame " << frame;
        }
        // A ray across the field meets the circles whose centres lie within their radius of it.
        const engine::Vector2 from{600 * unit(rng), 300 * unit(rng)};
        const float angle = 6.2831853f * unit(rng);
        const engine::Vector2 dir{std::cos(angle), std::sin(angle)};
        std::map<std::string, float> gap;  // from the ray to the circle's edge
        for (const Body& b : bodies) {
            const engine::Vector2 c = engine::Vector2{b.o->transform().position()} - from;
            // Projects the centre onto the ray and limits it to the ray's 400 units, which gives
            // the nearest point of the ray. A centre 30 away from that point with radius 40 has a
            // gap of -10 and must be hit.
            const float along = std::clamp(c.x * dir.x + c.y * dir.y, 0.0f, 400.0f);
            if (b.o->activeSelf()) gap[b.o->name()] = (c - dir * along).magnitude() - b.r;
        }
        std::set<std::string> found;
        for (const auto& hit : f.physics->RaycastAll(from, dir, 400)) found.insert(hit.collider->gameObject().name());
        for (const auto& [name, g] : gap) {
            if (std::fabs(g) < 0.01f) continue;  // grazing: either way
            // Checked both ways: a circle with a negative gap must be found, and one with a
            // positive gap must not.
            EXPECT_EQ(found.count(name) == 1, g < 0) << name << " in frame " << frame;
        }
    }
}
