/*
 * Checks scrolling by drag, fling, wheel and jump, both in a plain view and in a list that shows a
 * hundred items with a few cells. ShowList builds such a list 300 units long and gives it a
 * source, and InSight then tells which items its active cells show, in order. Motion takes time,
 * so frames are run between a gesture and the check of where it ended.
 */
#include <gmock/gmock.h>

#include "platform/canvas/RecyclingList.h"
#include "support/CanvasTest.h"

namespace platform {
namespace {

using testing::ElementsAre;

class HundredCells : public Component, public ListDataSource {
public:
    int GetNumberOfCells(RecyclingList&) override { return 100; }
    float GetCellViewSize(RecyclingList&, int) override { return 100; }
    Ref<ListCell> GetCellView(RecyclingList& list, int) override { return list.GetCellView(original); }

    Ref<ListCell> original;
};

class ScrollTest : public CanvasTest {
protected:
    Ref<RecyclingList> ShowList(const std::string& fields) {
        const auto list =
            Show("{rect: {size: 300}, components: {RecyclingList: {" + fields + "}}}")->GetComponent<RecyclingList>();
        const auto source = list->sceneObject().AddComponent<HundredCells>();
        // Set before the list is given its source, since the list gets its cells by handing this
        // original back to GetCellView.
        source->original = Spawn("components: {ListCell: {}}")->GetComponent<ListCell>();
        list->setDataSource(source);
        RunFrames();
        return list;
    }

    static std::vector<int> InSight(const Ref<RecyclingList>& list) {
        std::vector<int> indices;
        for (const Ref<ListCell>& cell : list->activeCells()) {
            indices.push_back(cell->dataIndex());
        }
        return indices;
    }
};

TEST_F(ScrollTest, AViewCoastsAfterAFlingAndSpringsBackFromItsEnds) {
    const auto view = Show(R"(
        rect: {size: 400}
        components: {ScrollView: {}}
        children: [{name: Content, rect: {anchor: fill-top, pivot: top, h: 3000}}])")
                          ->GetComponent<ScrollView>();
    const auto offset = [&] { return view->content->anchoredPosition(); };

    Pull({0, 100}, {50, -100});
    // The content is at its top already, so it gives way by less than the 200 units that the
    // finger moved.
    EXPECT_THAT(offset().y, testing::AllOf(testing::Lt(-20), testing::Gt(-150)));
    Release({50, -100});
    RunFrames(60);
    EXPECT_EQ(view->normalizedPosition(), Vector2(0, 1));

    Pull({0, -100}, {0, 100});
    Release({0, 100});
    const float released = offset().y;
    RunFrames(240);
    EXPECT_GT(offset().y, released + 200);
    EXPECT_EQ(view->velocity, Vector2(0));
    EXPECT_EQ(offset().x, 0);

    Input::Feed::Scroll({0, -50});
    RunFrames();
    EXPECT_EQ(view->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, AListReusesItsCellsAndStopsAJumpAtItsEnd) {
    const auto list = ShowList("spacing: 10");
    EXPECT_THAT(InSight(list), ElementsAre(0, 1, 2));
    list->JumpToDataIndex(50);
    EXPECT_THAT(InSight(list), ElementsAre(50, 51, 52));
    // The cell jumped to stands at the start of the view: the top edge is at 150, and half a cell
    // below it is 100.
    EXPECT_EQ(list->activeCells().front()->transform().position().y, 100);
    list->JumpToDataIndex(99);
    // With gaps the items take 10990 units, so the view stops at 10690, where item 97, from 10670
    // to 10770, still shows.
    EXPECT_THAT(InSight(list), ElementsAre(97, 98, 99));
    // Nine different items have been shown by now, with three cells.
    EXPECT_EQ(list->content->childCount(), 3);
}

TEST_F(ScrollTest, ALoopingListCrossesItsSeamAndSnapsToACell) {
    const auto list = ShowList("horizontal: true, loop: true, snapping: true, inertia: false");
    std::vector<int> snaps;
    list->onSnapped += [&](int index) { snaps.push_back(index); };

    Pull({-100, 0}, {140, 0});
    // The pull of 240 units puts the view from -240 to 60, where item 0 starts at 0 and item 97
    // ends at -200.
    EXPECT_THAT(InSight(list), ElementsAre(97, 98, 99, 0));
    Release({140, 0});
    RunFrames(30);
    // The middle of the view, at -90, falls within item 99, which spans -100 to 0 and is centred
    // by the snap.
    EXPECT_THAT(snaps, ElementsAre(99));
    EXPECT_NEAR(list->activeCells().at(1)->transform().position().x, 0, 0.01);

    ListJump jump;
    jump.tween = ListTween::Linear;
    jump.seconds = 1;
    list->JumpToDataIndex(2, jump);
    RunFrames(37);
    // Caught partway, the jump has gone forward over the seam, from 99 on to 0, rather than back
    // through the items between.
    EXPECT_THAT(InSight(list), ElementsAre(0, 1, 2, 3));
}

}  // namespace
}  // namespace platform
