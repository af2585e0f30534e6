#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Velmora.Domain/Score/BasicNote.h"
#include "Velmora.Domain/Score/NoteGroup.h"
#include "Velmora.Domain/Score/TrackingNoteGroupPool.h"

namespace Velmora {
namespace {

TEST(TrackingNoteGroupPool, HoldersAreSeparateObjectsWhoseBlocksComeBack) {
    BasicNote note(1.0f, PlayerScoreWindow{});
    NoteGroup group(std::vector<INote*>{&note});
    auto pool = TrackingNoteGroupPool::Create(2);

    auto first = pool->Make(group);
    auto second = pool->Make(group);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->SameGroupAs(*second));
    EXPECT_EQ(pool->InUse(), 2u);

    // Beyond the room made with the chart a holder still works; it just comes from the heap.
    auto extra = pool->Make(group);
    EXPECT_EQ(extra->Notes, &group);
    EXPECT_EQ(pool->InUse(), 2u);

    first.reset();
    EXPECT_EQ(pool->InUse(), 1u);
    auto again = pool->Make(group);
    EXPECT_EQ(pool->InUse(), 2u);

    // The holders keep their storage alive when the runner that made the pool is gone.
    const TrackingNoteGroup* kept = again.get();
    pool.reset();
    extra.reset();
    second.reset();
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->Notes, &group);
}

}  // namespace
}  // namespace Velmora
