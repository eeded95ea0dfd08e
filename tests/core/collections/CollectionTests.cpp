/*
 * Exercises the collection helpers and the random functions on small inputs whose results can be
 * worked out by hand. The containers are checked for order, duplicates and bounds, and the pools
 * for who gets which item and when idle ones are destroyed. Seeded random code is compared with
 * exact values; unseeded code is compared with expected shares, within a margin wide enough for
 * chance.
 */
#include <gmock/gmock.h>

#include "core/collections/ArrayExtensions.h"
#include "core/collections/DictionaryExtensions.h"
#include "core/collections/HashSetExtensions.h"
#include "core/collections/KRT2DArray.h"
#include "core/collections/KRTOneToOneMap.h"
#include "core/collections/KRTOrderedSet.h"
#include "core/collections/KRTPool.h"
#include "core/collections/KRTSortedList.h"
#include "core/collections/KRTTuple.h"
#include "core/collections/ListExtensions.h"
#include "core/random/KRTRandomUtil.h"
#include "core/random/KRTWeightedList.h"
#include "support/IsolatedTest.h"

namespace {

using CollectionTest = IsolatedTest;
using Ints = std::vector<int>;
using Weighted = KRTWeightedContainer<char>;

Ints ToInts(const auto& argRange) {
    return {argRange.begin(), argRange.end()};
}

TEST_F(CollectionTest, SortedAndOrderedContainersKeepTheirOrder) {
    KRTSortedList<int> list;
    KRTSortedSet<int> set;
    KRTOrderedSet<int> ordered;
    // The repeated 3 separates the containers: the sorted list keeps both, the two sets keep one,
    // and the ordered set leaves it where it was first added.
    for (const int value : {5, 3, 1, 3}) {
        list.Add(value);
        set.Add(value);
        ordered.Add(value);
    }
    EXPECT_EQ(ToInts(list), (Ints{1, 3, 3, 5}));
    EXPECT_EQ(ToInts(set), (Ints{1, 3, 5}));

    KRTOrderedSet<int> copy = ordered;
    // Removing 5 and adding it again moves it to the end of the copy. The original must keep its
    // order, so the two share no state.
    copy.Remove(copy.GetFirstItem());
    copy.Add(5);
    EXPECT_EQ(ToInts(copy), (Ints{3, 1, 5}));
    EXPECT_EQ(ToInts(ordered), (Ints{5, 3, 1}));
}

TEST_F(CollectionTest, AOneToOneMapKeepsBothSidesInStep) {
    KRTOneToOneMap<std::string, int> map;
    EXPECT_TRUE(map.Add("x", 1));
    // A pair is refused if either side is already taken. The refused "y" must leave no trace, or
    // adding it with 2 afterwards would fail.
    EXPECT_FALSE(map.Add("x", 2));
    EXPECT_FALSE(map.Add("y", 1));
    EXPECT_TRUE(map.Add("y", 2));
    EXPECT_EQ(map.GetFirst(2), "y");
    // Removes entries while the map is being walked, which the walk has to withstand.
    map.ExecuteOnEachSecond([&](int argSecond) { map.RemoveSecond(argSecond); });
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.GetFirst(2), "");
}

TEST_F(CollectionTest, AGridIsStoredByRowsAndChecksBothAxes) {
    KRT2DBoolArray grid(9, 11);
    grid(8, 10) = true;
    // The grid is 9 wide, so cell (8, 10) is stored at 10 * 9 + 8 = 98, the last of its 99 places.
    EXPECT_TRUE(grid.GetData()[98]);
    // Index 9 would still fall inside the storage, as the start of the next row, so only a check
    // of each axis can catch it.
    EXPECT_THROW(grid(9, 0), std::out_of_range);
    EXPECT_TRUE(grid.SafeGetOrDefault(-1, 1, true));
    // One value for 99 cells: the rest become false, including the cell set above, which leaves
    // 98.
    grid.SetData({true});
    EXPECT_EQ(grid.GetValueCount(false), 98);
}

TEST_F(CollectionTest, ListAndDictionaryHelpersStayWithinWhatExists) {
    Ints list{1, 2, 1, 4};
    // Start plus count would overflow an int here; the range has to stop at the end of the list.
    EXPECT_EQ(ListExtensions::GetSubRange(list, 2, INT_MAX), (Ints{1, 4}));
    EXPECT_EQ(ListExtensions::GetLastOrDefault(Ints(), 7), 7);
    // Takes out one occurrence for each value given, so {1, 2, 1, 4} becomes {2, 1}, and the
    // absent 9 is ignored. The cursor then wraps round to 2.
    ListExtensions::RemoveAll(list, Ints{1, 4, 9});
    ListExtensions::Cursor cursor;
    for (const int expected : {2, 1, 2}) {
        EXPECT_EQ(ListExtensions::GetNextElement(list, cursor), expected);
    }
    EXPECT_THROW(HashSetExtensions::GetRandomElement(OrderedSet<int>()), std::out_of_range);

    OrderedMap<std::string, std::optional<KRTTuple<int, int>>> map{{"k", {}}, {"a", KRTTuple(2, 3)}};
    EXPECT_EQ(DictionaryExtensions::ToDetailedString(map), "dictionary: (k=null) (a=[<2, 3>)");
    DictionaryExtensions::RemoveNullValues(map);
    EXPECT_EQ(map.size(), 1u);
}

TEST_F(CollectionTest, APoolReusesTheLastItemAndReplacesADestroyedOne) {
    std::vector<std::unique_ptr<Object>> made;
    std::string calls;
    // The objects are owned by the vector and the pool holds references only, so the test can
    // destroy one behind the pool's back.
    KRTPool<Ref<Object>> pool([&] { return Ref(made.emplace_back(std::make_unique<Object>()).get()); },
                              [&](auto&) { calls += "d"; }, [&](auto&) { calls += "f"; }, [&](auto&) { calls += "r"; });
    pool.Prepopulate(2);
    const Ref<Object> item = pool.Fetch();
    EXPECT_EQ(item.get(), made[1].get());
    pool.Return(item);
    pool.Return(nullptr);
    // The item returned last is now dead at the top of the pool. The next fetch has to pass it
    // over and make a third object, though another idle one may be waiting.
    made[1].reset();
    const Ref<Object> replacement = pool.Fetch();
    EXPECT_EQ(replacement.get(), made.at(2).get());
    // The trace is two returns from filling, fetch, return, fetch, and one destruction for the
    // item still idle. Returning null and dropping the dead item add no letter.
    pool.Clear();
    // The two made ahead were put to rest as any returned item is.
    EXPECT_EQ(calls, "rrfrfd");
}

// An idle item belongs to one pool: a copy would hand it out twice. A pool moves, and its idle items and its place in
// the sweep go with it.
TEST_F(CollectionTest, APoolMovesButIsNeverCopiedAndAMovedPoolKeepsItsIdleItemsAndItsSweep) {
    using Pool = KRTPool<std::shared_ptr<int>>;
    EXPECT_FALSE(std::is_copy_constructible_v<Pool>);
    EXPECT_FALSE(std::is_copy_assignable_v<Pool>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<Pool>);
    int destroyed = 0;
    KRTPool<std::shared_ptr<int>> first([] { return std::make_shared<int>(0); }, [&](auto&) { ++destroyed; });
    first.Prepopulate(2);
    KRTPool<std::shared_ptr<int>> moved(std::move(first));
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_EQ(first.Count(), 0);  // NOLINT(bugprone-use-after-move): a moved pool is left empty
    // The first sweep only starts the count and the second destroys both items. A registration
    // left behind by the move would show up as a wrong total.
    KRTPoolBase::SweepAll();
    KRTPoolBase::SweepAll();
    EXPECT_EQ(destroyed, 2) << "the moved pool is swept, once each";
}

TEST_F(CollectionTest, APoolGivesBackWhatStayedIdleForAWholeSweep) {
    int made = 0;
    int destroyed = 0;
    // Items are numbered as they are made, so a test can tell which one it has been handed.
    KRTPool<std::shared_ptr<int>> pool([&] { return std::make_shared<int>(made++); }, [&](auto&) { ++destroyed; });
    KRTPool<std::shared_ptr<int>> keeper([] { return std::make_shared<int>(0); });
    pool.Prepopulate(3);
    keeper.Prepopulate(2);
    // What was idle when the count began may yet be wanted.
    KRTPoolBase::SweepAll();
    EXPECT_EQ(destroyed, 0);
    // Two out at once, then back: the third stayed idle throughout.
    const auto first = pool.Fetch();
    const auto second = pool.Fetch();
    pool.Return(first);
    pool.Return(second);
    // The idle count went from 3 down to 1 and back to 3, so one item was never needed and one is
    // destroyed.
    KRTPoolBase::SweepAll();
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(pool.Count(), 2);
    const auto kept = pool.Fetch();
    EXPECT_EQ(*kept, 1) << "the item returned last is handed out first";
    // The other item has been idle since the last sweep and goes now, while the fetched one is out
    // of the sweep's reach.
    KRTPoolBase::SweepAll();
    EXPECT_EQ(destroyed, 2);
    // One returned now waits a whole sweep before it goes.
    pool.Return(kept);
    KRTPoolBase::SweepAll();
    EXPECT_EQ(pool.Count(), 1);
    KRTPoolBase::SweepAll();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(keeper.Count(), 2) << "a pool that cannot destroy its items keeps them";
}

TEST_F(CollectionTest, TheFixedGeneratorAndItsShuffleFollowTheirRule) {
    KRTRandomGenerator generator(1);
    // Neither this call nor the refused one below may use up a draw, since 41 is the first value
    // for seed 1.
    EXPECT_EQ(generator.GetNextRange(5, 5), 5);
    EXPECT_THROW(generator.GetNextRange(0, 32768), std::out_of_range);
    for (const int expected : {41, 18467, 6334, 26500, 19169, 15724}) {
        EXPECT_EQ(generator.GetNext(), expected);
    }
    Ints list{0, 1, 2, 3};
    ListExtensions::Shuffle(list, 1);
    // The order can be worked out from the draws above by swapping places 0, 1 and 2 in turn with
    // 41 % 4 = 1, 1 + 18467 % 3 = 3 and 2 + 6334 % 2 = 2.
    EXPECT_EQ(list, (Ints{1, 3, 2, 0}));
    ListExtensions::SortShuffle(list, 1);
    EXPECT_THAT(list, testing::UnorderedElementsAre(0, 1, 2, 3));
}

TEST_F(CollectionTest, UnseededPicksFollowTheWeightsWhileTheClockStandsStill) {
    const KRTWeightedList<Weighted> list{{1, 'a'}, {0, 'b'}, {3, 'c'}};
    std::map<char, int> counts;
    for (int i = 0; i < 4000; ++i) {
        ++counts[list.GetRandomItem()->item];
    }
    // Weight 1 of 4 in total gives 1000 of 4000 picks. The margin of 120 is more than four
    // standard deviations, so chance alone will hardly fail it.
    EXPECT_NEAR(counts['a'], 1000, 120);
    EXPECT_EQ(counts['b'], 0);
    // Leaving out c leaves weights 1 and 0, so only a can be picked. Leaving out the whole list
    // gives null.
    EXPECT_EQ(list.GetRandomItem(&list[2])->item, 'a');
    EXPECT_EQ(list.GetRandomItem(std::span(list)), nullptr);
    // When the weights add up to 0 the first item is returned. A negative weight is tolerated
    // while the total stays positive, here -5 + 10 = 5, but a negative total throws.
    EXPECT_EQ((KRTWeightedList<Weighted>{{0, 'a'}, {0, 'b'}}.GetRandomItem()->item), 'a');
    EXPECT_EQ((KRTWeightedList<Weighted>{{-5, 'a'}, {10, 'b'}}.GetRandomItem()->item), 'b');
    EXPECT_THROW((KRTWeightedList<Weighted>{{-5, 'a'}}.GetRandomItem()), std::out_of_range);
}

TEST_F(CollectionTest, ABagDealsEveryElementOnceAPassAndNeverRepeats) {
    const Ints array{1, 2, 3};
    ArrayExtensions::Bag bag;
    int previous = 0;
    std::set<Ints> orders;
    for (int pass = 0; pass < 50; ++pass) {
        Ints dealt(3);
        std::ranges::generate(dealt, [&] { return ArrayExtensions::GetNextRandomElement(array, bag, true); });
        ASSERT_THAT(dealt, testing::UnorderedElementsAreArray(array));
        // Compares the first element of this pass with the last of the one before, and stores the
        // new last element in the same step. The initial 0 is not in the array, so the first pass
        // cannot fail.
        ASSERT_NE(dealt.front(), std::exchange(previous, dealt.back()));
        orders.insert(dealt);
    }
    // Three elements have 3! = 6 orders, and 50 passes are enough to expect each of them to turn
    // up.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(CollectionTest, FloatRangesShareTheDrawsByLength) {
    const KRTRandomUtil::FloatRange ranges[] = {{0, 1}, {10, 13}};
    int low = 0;
    for (int i = 0; i < 1000; ++i) {
        const float value = KRTRandomUtil::RandomFromFloatRanges(ranges);
        ASSERT_TRUE((value >= 0 && value <= 1) || (value >= 10 && value <= 13)) << value;
        low += value <= 1;
    }
    // The ranges are 1 and 3 long, so the first should get a quarter of the 1000 draws. Choosing
    // between the ranges evenly would give about 500.
    EXPECT_NEAR(low, 250, 60);
}

}  // namespace
