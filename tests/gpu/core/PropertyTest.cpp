/*
 * Checks two sharing schemes: storage handles that count references and destroy the storage with
 * the last one, and bindable objects that count nested binds on one unit. Small test types make
 * the effects visible, one by counting destructions in a global and one by recording which units
 * reach the object. Copies of a bindable object share its bind count and unit, so binding through
 * one copy affects the others.
 */
#include "gpu/src/property/BindableProperty.h"
#include "gpu/src/property/veloraStorageProperty.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Shared by the storage tests, which set it to 0 before creating any handle.
int g_destroyed = 0;

struct CountedStorage : public veloraManagedStorage
{
    ~CountedStorage() override { ++g_destroyed; }
};

typedef veloraStorageProperty<CountedStorage> Handle;

// Records the object-specific bind calls that BindableProperty makes.
class RecordingBindable : public velora::BindableProperty
{
public:
    std::vector<int> binds, unbinds;
    bool failBind = false;

protected:
    // Records the unit even when it then refuses, so binds lists attempts, not successes.
    ErrorValue doBind(int unit) override
    {
        binds.push_back(unit);
        return failBind ? ErrorValue("bind refused") : ErrorValue();
    }
    ErrorValue doUnbind(int unit) override
    {
        unbinds.push_back(unit);
        return ErrorValue();
    }
};
} // namespace

TEST(GpuStorageProperty, CopiesShareAndTheLastReleases)
{
    g_destroyed = 0;
    {
        Handle a(new CountedStorage);
        EXPECT_EQ(a.c_storage()->refCount(), 1u);
        {
            Handle b(a);
            EXPECT_EQ(a.c_storage()->refCount(), 2u);
            EXPECT_EQ(a.c_storage(), b.c_storage());
        }
        EXPECT_EQ(g_destroyed, 0);
        EXPECT_EQ(a.c_storage()->refCount(), 1u);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(GpuStorageProperty, AssignmentCases)
{
    g_destroyed = 0;
    Handle a(new CountedStorage);
    Handle b(a);
    Handle& alias = a;
    // Self-assignment must not drop the reference it is about to take.
    a = alias;
    EXPECT_EQ(a.c_storage()->refCount(), 2u);
    // Source and target already share the storage, so the count must end where it began.
    a = b; // two handles of one storage
    EXPECT_EQ(a.c_storage()->refCount(), 2u);
    EXPECT_EQ(g_destroyed, 0);

    Handle c(new CountedStorage);
    Handle d(new CountedStorage);
    c = a; // c's old storage had one reference: destroyed now
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(a.c_storage()->refCount(), 3u);
    // The old storage of d loses its only reference, while the common one now has four handles.
    d = c;
    EXPECT_EQ(g_destroyed, 2);
}

TEST(GpuStorageProperty, ConcurrentCopiesDestroyOnce)
{
    g_destroyed = 0;
    {
        Handle shared(new CountedStorage);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back(
                [&shared]
                {
                    for (int i = 0; i < 2000; ++i)
                    {
                        // Each round takes two references, reassigns one and drops both. A count
                        // that is not updated atomically would end off 1, or destroy the storage
                        // early.
                        Handle copy(shared);
                        Handle other(copy);
                        other = copy;
                    }
                });
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(shared.c_storage()->refCount(), 1u);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(GpuStorageProperty, EchoNamesTheStorageType)
{
    Handle a(new CountedStorage);
    Handle b(a);
    testing::internal::CaptureStdout();
    a.echo("x");
    // The count is 2 because b still shares the storage.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(anonymous namespace)::CountedStorage - x [ref count 2]\n");
}

TEST(GpuBindableProperty, NestedBindsCallTheObjectOnce)
{
    RecordingBindable p;
    EXPECT_FALSE(p.bind(3).isError());
    // Raises the count to 2 without reaching the object; only the unbind that brings it back to 0
    // does.
    EXPECT_FALSE(p.bind(3).isError());
    EXPECT_EQ(p.binds, std::vector<int>({3}));
    EXPECT_FALSE(p.unbind().isError());
    EXPECT_TRUE(p.unbinds.empty());
    EXPECT_FALSE(p.unbind().isError());
    EXPECT_EQ(p.unbinds, std::vector<int>({3}));
    EXPECT_EQ(p.bindCount(), 0u);
}

TEST(GpuBindableProperty, OtherUnitWhileBoundFails)
{
    RecordingBindable p;
    ASSERT_FALSE(p.bind(0).isError());
    ErrorValue e = p.bind(1);
    ASSERT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "Error binding texture.\n  - Property is already bound on a different unit.");
    // The refused bind leaves count and unit as they were, so one unbind is still due.
    EXPECT_EQ(p.bindCount(), 1u);
    EXPECT_EQ(p.boundUnit(), 0);
}

TEST(GpuBindableProperty, UnbindWhenNotBoundCallsUnitZero)
{
    // The count stays at 0 instead of wrapping below it, yet the object is still told to unbind.
    RecordingBindable p;
    EXPECT_FALSE(p.unbind().isError());
    EXPECT_EQ(p.unbinds, std::vector<int>({0}));
    EXPECT_EQ(p.bindCount(), 0u);
}

TEST(GpuBindableProperty, FailedBindStaysRecordedAndScopedBindThrows)
{
    RecordingBindable p;
    p.failBind = true;
    try
    {
        // The constructor throws, so the guard's destructor never runs and nothing undoes the
        // bind.
        velora::scoped_bind guard(p, 2);
        FAIL() << "scoped_bind must throw";
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Error binding texture.\n  - bind refused");
    }
    EXPECT_TRUE(p.unbinds.empty());
    // A failed bind still counts, so the caller has to unbind unit 2 itself.
    EXPECT_EQ(p.bindCount(), 1u);
    EXPECT_EQ(p.boundUnit(), 2);
    EXPECT_FALSE(p.unbind().isError());
    EXPECT_EQ(p.unbinds, std::vector<int>({2}));
}

TEST(GpuBindableProperty, CopiesShareTheBindState)
{
    RecordingBindable p;
    ASSERT_FALSE(p.bind(4).isError());
    RecordingBindable copy(p);
    EXPECT_FALSE(copy.bind(4).isError());
    EXPECT_EQ(p.bindCount(), 2u);
    // The copy is refused unit 5 because the shared state is still bound on unit 4.
    EXPECT_TRUE(copy.bind(5).isError());
}
