// The state container: lifetimes, families, overrides, failing factories and
// dependency cycles.
#include <gtest/gtest.h>

#include <stdexcept>

#include "state/provider.h"

namespace stocura {
namespace {

// The value records which factory call or key produced an instance, so the tests can tell a cached
// instance from a new one.
struct ProvidedCounter {
    explicit ProvidedCounter(int v = 0) : value(v) {}
    int value;
};

// Holds whatever its factory read from the container, so a test can check that a dependent sees an
// overridden dependency.
struct Dependent {
    std::shared_ptr<ProvidedCounter> counter;
};

TEST(ProviderContainer, KeepAliveInstanceIsCreatedOnceAndKeptWhenNobodyHoldsIt) {
    int created = 0;
    // No Lifetime argument, so this is the default kind. The test shows it stays cached after the
    // only outside reference, in the block below, is dropped.
    const Provider<ProvidedCounter> counterProvider{"counter", [&](ProviderContainer&) {
                                                ++created;
                                                return std::make_shared<ProvidedCounter>(created);
                                            }};
    ProviderContainer container;
    EXPECT_FALSE(container.exists(counterProvider));
    { auto first = container.read(counterProvider); }
    EXPECT_TRUE(container.exists(counterProvider));
    auto again = container.read(counterProvider);
    // One creation and value 1 mean the second read returned the cached instance rather than
    // calling the factory again.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(again->value, 1);
}

TEST(ProviderContainer, AutoDisposeInstanceLivesWhileHeldAndIsRecreatedAfterwards) {
    int created = 0;
    const Provider<ProvidedCounter> counterProvider{"counter",
                                            [&](ProviderContainer&) {
                                                ++created;
                                                return std::make_shared<ProvidedCounter>(created);
                                            },
                                            Lifetime::AutoDispose};
    ProviderContainer container;
    auto held = container.read(counterProvider);
    auto sameWhileHeld = container.read(counterProvider);
    EXPECT_EQ(held.get(), sameWhileHeld.get());
    EXPECT_EQ(created, 1);

    // The weak pointer watches without holding. Once both shared pointers are reset it must
    // expire, so the container may not hold an AutoDispose instance strongly.
    std::weak_ptr<ProvidedCounter> watch = held;
    held.reset();
    sameWhileHeld.reset();
    EXPECT_TRUE(watch.expired()) << "the container must not keep an auto-dispose instance";
    EXPECT_FALSE(container.exists(counterProvider));

    // With nothing left cached the factory runs again: created goes to 2 and the new value is 2.
    auto fresh = container.read(counterProvider);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(fresh->value, 2);
}

TEST(ProviderContainer, FamilyGivesOneInstancePerKey) {
    int created = 0;
    const ProviderFamily<ProvidedCounter, int> listProvider{"list", [&](ProviderContainer&, const int& id) {
                                                        ++created;
                                                        return std::make_shared<ProvidedCounter>(id);
                                                    }};
    ProviderContainer container;
    // Calling the family with a key gives a per-key provider. Keys 7 and 8 get separate instances,
    // and 7 again reuses the first, for 2 creations in all.
    auto seven = container.read(listProvider(7));
    auto eight = container.read(listProvider(8));
    auto sevenAgain = container.read(listProvider(7));
    EXPECT_EQ(seven->value, 7);
    EXPECT_EQ(eight->value, 8);
    EXPECT_EQ(seven.get(), sevenAgain.get());
    EXPECT_EQ(created, 2);
}

TEST(ProviderContainer, AutoDisposeFamilyMembersAreDiscardedOneByOne) {
    // The factory stores the key's length, so "abc" gives 3 and "de" gives 2. Each member is
    // disposed separately once unheld.
    const ProviderFamily<ProvidedCounter, QString> byName{
        "byName", [](ProviderContainer&, const QString& key) { return std::make_shared<ProvidedCounter>(key.size()); },
        Lifetime::AutoDispose};
    ProviderContainer container;
    auto kept = container.read(byName(QStringLiteral("abc")));
    { auto dropped = container.read(byName(QStringLiteral("de"))); }
    EXPECT_TRUE(container.exists(byName(QStringLiteral("abc"))));
    EXPECT_FALSE(container.exists(byName(QStringLiteral("de"))));
}

TEST(ProviderContainer, OverridesReplaceProvidersAndFamilies) {
    const Provider<ProvidedCounter> counterProvider{"counter", [](ProviderContainer&) { return std::make_shared<ProvidedCounter>(1); }};
    const ProviderFamily<ProvidedCounter, int> listProvider{
        "list", [](ProviderContainer&, const int& id) { return std::make_shared<ProvidedCounter>(id); }};
    const Provider<Dependent> dependentProvider{
        "dependent",
        [&](ProviderContainer& c) { return std::make_shared<Dependent>(Dependent{c.read(counterProvider)}); }};

    ProviderContainer container;
    auto replacement = std::make_shared<ProvidedCounter>(42);
    // Replaces the factory with one fixed instance, so reads return exactly that pointer.
    container.overrideWithValue(counterProvider, replacement);
    // Replaces the factory for every key of the family, so key 3 gives 300.
    container.overrideFamily(listProvider,
                             [](ProviderContainer&, const int& id) { return std::make_shared<ProvidedCounter>(id * 100); });

    EXPECT_EQ(container.read(counterProvider).get(), replacement.get());
    EXPECT_EQ(container.read(dependentProvider)->counter.get(), replacement.get())
        << "a provider built on an overridden one gets the override";
    EXPECT_EQ(container.read(listProvider(3))->value, 300);

    // A single member override wins over the family override.
    container.overrideWithValue(listProvider(5), std::make_shared<ProvidedCounter>(-5));
    EXPECT_EQ(container.read(listProvider(5))->value, -5);
    // Key 6 has no member override, so it falls back to the family override: 6 * 100 = 600.
    EXPECT_EQ(container.read(listProvider(6))->value, 600);
}

TEST(ProviderContainer, OverridesStayInTheirContainer) {
    const Provider<ProvidedCounter> counterProvider{"counter", [](ProviderContainer&) { return std::make_shared<ProvidedCounter>(1); }};
    ProviderContainer overridden;
    overridden.overrideWithValue(counterProvider, std::make_shared<ProvidedCounter>(2));
    ProviderContainer plain;
    EXPECT_EQ(overridden.read(counterProvider)->value, 2);
    // The override lives only in its container; another container still uses the original factory
    // and gets 1.
    EXPECT_EQ(plain.read(counterProvider)->value, 1);
}

TEST(ProviderContainer, FailingFactoryCachesNothingAndFailsAgainOnTheNextRead) {
    int attempts = 0;
    bool fail = true;
    const Provider<ProvidedCounter> flaky{"flaky", [&](ProviderContainer&) -> std::shared_ptr<ProvidedCounter> {
                                      ++attempts;
                                      if (fail) throw std::runtime_error("not ready");
                                      return std::make_shared<ProvidedCounter>(attempts);
                                  }};
    ProviderContainer container;
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    EXPECT_FALSE(container.exists(flaky));
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    EXPECT_EQ(attempts, 2);

    fail = false;
    // Two failed attempts counted 1 and 2, so the first success is attempt 3 and stores 3. The
    // next read returns that cached instance, still 3, with no fourth attempt.
    EXPECT_EQ(container.read(flaky)->value, 3);
    EXPECT_EQ(container.read(flaky)->value, 3);
}

TEST(ProviderContainer, FailureOfADependencyFailsTheDependentEveryTime) {
    const Provider<ProvidedCounter> broken{
        "broken", [](ProviderContainer&) -> std::shared_ptr<ProvidedCounter> { throw std::runtime_error("broken"); }};
    int built = 0;
    const Provider<Dependent> dependent{"dependent", [&](ProviderContainer& c) {
                                            ++built;
                                            return std::make_shared<Dependent>(Dependent{c.read(broken)});
                                        }};
    ProviderContainer container;
    EXPECT_THROW(container.read(dependent), std::runtime_error);
    EXPECT_THROW(container.read(dependent), std::runtime_error);
    // Two builds show that the dependent's factory ran on each read: the dependency's failure was
    // not cached as a result.
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(container.exists(dependent));
}

TEST(ProviderContainer, CyclesAreReportedInsteadOfRecursingForever) {
    // The pointer is set only after both providers exist, so a and bReal can refer to each other
    // through lambdas that capture by reference.
    const Provider<ProvidedCounter>* b = nullptr;
    const Provider<ProvidedCounter> a{"cycleA", [&](ProviderContainer& c) { return c.read(*b); }};
    const Provider<ProvidedCounter> bReal{"cycleB", [&](ProviderContainer& c) { return c.read(a); }};
    b = &bReal;
    ProviderContainer container;
    // Reading a enters a, then cycleB, then a again; the container must throw ProviderCycleError
    // here instead of recursing without end.
    EXPECT_THROW(container.read(a), ProviderCycleError);
    // The failed attempt left nothing half-built behind: reads report the cycle again.
    EXPECT_THROW(container.read(bReal), ProviderCycleError);
    EXPECT_THROW(container.read(a), ProviderCycleError);
}

TEST(ProviderContainer, SelfDependencyIsACycle) {
    const Provider<ProvidedCounter>* self = nullptr;
    // Reads itself through the pointer set on the next line, which is the shortest possible cycle.
    const Provider<ProvidedCounter> selfish{"selfish", [&](ProviderContainer& c) { return c.read(*self); }};
    self = &selfish;
    ProviderContainer container;
    EXPECT_THROW(container.read(selfish), ProviderCycleError);
}

TEST(ProviderContainer, TwoProvidersOfDifferentTypesUnderOneNameAreRejected) {
    const Provider<ProvidedCounter> asCounter{"shared", [](ProviderContainer&) { return std::make_shared<ProvidedCounter>(1); }};
    const Provider<std::string> asText{"shared", [](ProviderContainer&) { return std::make_shared<std::string>(); }};
    ProviderContainer container;
    // The first read ties the name "shared" to ProvidedCounter, so a second provider of another
    // type under that name is refused with ProviderTypeError.
    container.read(asCounter);
    EXPECT_THROW(container.read(asText), ProviderTypeError);
}

TEST(ProviderContainer, InvalidateDropsTheCachedInstance) {
    int created = 0;
    const Provider<ProvidedCounter> counterProvider{"counter",
                                            [&](ProviderContainer&) { return std::make_shared<ProvidedCounter>(++created); }};
    ProviderContainer container;
    container.read(counterProvider);
    // Invalidate drops the cached instance, so the next read runs the factory again and ++created
    // yields 2.
    container.invalidate(counterProvider);
    EXPECT_EQ(container.read(counterProvider)->value, 2);
}

TEST(ProviderContainer, InstancesAreReleasedNewestFirstWhenTheContainerEnds) {
    std::vector<std::string> released;
    // Appends its name to the log when destroyed, which records the order of release.
    struct Tracked {
        std::vector<std::string>* log;
        std::string name;
        ~Tracked() { log->push_back(name); }
    };
    const Provider<Tracked> service{
        "service", [&](ProviderContainer&) { return std::make_shared<Tracked>(&released, "service"); }};
    // Holder reads service inside its own factory, so service is created first. The expected log,
    // holder then service, is the reverse of creation.
    const Provider<Tracked> holder{"holder", [&](ProviderContainer& c) {
                                       c.read(service);
                                       return std::make_shared<Tracked>(&released, "holder");
                                   }};
    {
        ProviderContainer container;
        container.read(holder);
        ASSERT_TRUE(released.empty());
    }
    EXPECT_EQ(released, (std::vector<std::string>{"holder", "service"}));
}

TEST(ProviderContainer, DisposeAllReleasesEveryInstanceAndKeepsTheOverrides) {
    int created = 0;
    const Provider<ProvidedCounter> counter{"counter", [&](ProviderContainer&) {
                                        ++created;
                                        return std::make_shared<ProvidedCounter>(1);
                                    }};
    const Provider<ProvidedCounter> replaced{"replaced", [](ProviderContainer&) { return std::make_shared<ProvidedCounter>(1); }};
    ProviderContainer container;
    container.overrideWithValue(replaced, std::make_shared<ProvidedCounter>(7));
    // Only a weak pointer is kept, so after disposeAll the container is the only thing that could
    // have kept the instance alive.
    std::weak_ptr<ProvidedCounter> first = container.read(counter);
    container.read(replaced);

    // Every instance is released, so counter is built again (created becomes 2), while the
    // override still answers 7.
    container.disposeAll();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(container.exists(counter));
    EXPECT_EQ(container.read(counter)->value, 1);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(container.read(replaced)->value, 7);
}

TEST(ProviderContainer, ReadingFromADestructorDuringTeardownIsSafe) {
    struct Reader {
        ProviderContainer* container;
        const Provider<ProvidedCounter>* other;
        // The destructor reads another provider from the same container. That read happens while
        // the container itself is being torn down.
        ~Reader() { container->read(*other); }
    };
    const Provider<ProvidedCounter> other{"other", [](ProviderContainer&) { return std::make_shared<ProvidedCounter>(1); }};
    const Provider<Reader> reader{"reader", [&](ProviderContainer& c) { return std::make_shared<Reader>(&c, &other); }};
    auto container = std::make_unique<ProviderContainer>();
    container->read(reader);
    container.reset();  // must neither crash nor trip the sanitizers
    SUCCEED();
}

TEST(ProviderContainer, CurrentContainerFollowsTheScope) {
    const Provider<ProvidedCounter> counterProvider{"counter", [](ProviderContainer&) { return std::make_shared<ProvidedCounter>(1); }};
    ProviderContainer outer;
    outer.overrideWithValue(counterProvider, std::make_shared<ProvidedCounter>(10));
    // Makes outer the current container for the free read function. The inner scope makes inner
    // current, and leaving it must restore outer.
    ScopedProviderContainer outerScope(outer);
    {
        ProviderContainer inner;
        ScopedProviderContainer innerScope(inner);
        // Inner has no override, so the free read gets the factory's 1, not outer's 10.
        EXPECT_EQ(read(counterProvider)->value, 1);
    }
    EXPECT_EQ(&ProviderContainer::current(), &outer);
    EXPECT_EQ(read(counterProvider)->value, 10);
}

}  // namespace
}  // namespace stocura
