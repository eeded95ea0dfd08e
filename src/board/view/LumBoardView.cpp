/*
 * Builds the board's scene and keeps a register of the views of its objects. Init sets up the
 * pools, after which GenerateBoardFromCurrentState lays the tiles and borders and deals the object
 * views; later changes go through AddBoardObject and RemoveBoardObject. Updates and lookups run
 * over lumObjectViews, where a view is matched to its object by instance ID. Between two deals
 * piecePagesShown gathers texture pages, so that the next deal can let go of those it no longer
 * shows.
 */
#include "board/view/LumBoardView.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/LumScenePool.h"
#include "board/effects/LumBreakEffect.h"
#include "board/objects/LumCastleGateObstacleView.h"
#include "board/view/LumBoardTiles.h"
#include "core/logging/KRTLogger.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/ILumSerializable.h"
#include "game/logic/LumGameLogic.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

REGISTER_COMPONENT(LumBoardView);

namespace {

/// The cell at the world's origin.
constexpr Vector2Int MIDDLE_CELL{LumBoardView::NUM_GRID_COLUMNS / 2, LumBoardView::NUM_GRID_ROWS / 2};

LumCellRange GridOf(int argColumns, int argRows) {
    return {{0, 0}, argColumns, argRows, LumCellRange::Order::ByColumns};
}

/// A corner is named after the cell whose top left it is.
GridBorderEdgeType GetEdgeTypeAt(Vector2Int argCorner) {
    int mask = 0;
    // The order of the offsets fixes the bits: above left is 8, above is 4, left is 2 and the cell
    // itself is 1. A corner with only its two upper cells playable gives 12. The values of
    // GridBorderEdgeType must follow this order. Corners on the rim ask about cells outside the
    // grid, such as (-1, -1).
    for (const Vector2Int& offset : {Vector2Int(-1, -1), Vector2Int(0, -1), Vector2Int(-1, 0), Vector2Int(0, 0)}) {
        mask = mask << 1 | LumBoardView::PositionAppearsPlayable(argCorner + offset);
    }
    return static_cast<GridBorderEdgeType>(mask);
}

template <typename Piece>
void InitPiecePool(KRTPool<Ref<Piece>>& argPool, const std::string& argKind, const Ref<Transform>& argContainer,
                   const Template<Piece>& argPrefab, int argCount) {
    // The factory holds copies of the prefab and the container, since the pool may call it long
    // after this function has returned. It must be in place before Prepopulate asks for pieces.
    InitScenePool(argPool, argKind, argContainer, [=] { return argPrefab.Instantiate(argContainer); });
    argPool.Prepopulate(argCount);
}

template <typename Piece>
Ref<Piece> FetchAt(KRTPool<Ref<Piece>>& argPool, Vector3 argPosition) {
    // The piece is moved before it is activated, so it does not appear where it was last used.
    const Ref<Piece> piece = argPool.Fetch();
    piece->transform().setLocalPosition(argPosition);
    piece->sceneObject().SetActive(true);
    return piece;
}

void InitViewPool(LumBoardView::ViewPool& argPool, const std::string& argKind, const Ref<Transform>& argContainer,
                  const std::string& argPrefabName) {
    // The factory keeps the address of the pool and hands it to each view, so the pool must stay
    // where it is for as long as its views live. A view knows its pool before its Init runs.
    InitScenePool(
        argPool, argKind, argContainer,
        [=, pool = &argPool] {
            const LumObjectViewRef view = Template<LumObjectViewBase>(argPrefabName).Instantiate(argContainer);
            view->SetSourcePool(*pool);
            view->Init();
            return view;
        },
        [](LumObjectViewBase& argView) { argView.SetLumObjectModel(nullptr); });
}

/// The pages of the pictures those views may show, in any of their states, in order.
std::vector<std::shared_ptr<Texture>> PagesShownBy(const std::vector<LumObjectViewRef>& argViews) {
    std::vector<std::shared_ptr<Texture>> pages;
    for (const LumObjectViewRef& view : argViews) {
        for (const Ref<SpriteRenderer>& renderer : view->sceneObject().GetComponentsInChildren<SpriteRenderer>(true)) {
            if (renderer->sprite && renderer->sprite->texture) {
                pages.push_back(renderer->sprite->texture);
            }
        }
    }
    // Unique only drops equal neighbours, so the pages are sorted by address first.
    // ResetAndPopulateBoardObjects also relies on this order for its binary search.
    std::ranges::sort(pages);
    const auto [first, last] = std::ranges::unique(pages);
    pages.erase(first, last);
    return pages;
}

void DropExcessGoals(LumLevelState& argLevel) {
    constexpr int MAX_GOALS = LumLevelState::MAX_NUM_LEVEL_GOALS;
    // The first goals are kept and the surplus is cut from the end.
    if (std::ssize(argLevel.levelGoals) > MAX_GOALS) {
        KRTLogger::LogErrorFormat(
            "Attempting to add more level goals ({0}) than are supported ({1}). Removing excess goal objectives.",
            static_cast<int>(argLevel.levelGoals.size()), MAX_GOALS);
        argLevel.levelGoals.resize(MAX_GOALS);
    }
}

}  // namespace

Ref<LumBoardView> LumBoardView::instance() {
    return LumBoardStage::boardView();
}

Vector3 LumBoardView::GetWorldPositionForGridPosition(Vector2Int argCell) {
    // Rows count downward while y points up, hence the swapped subtraction. Cell (4, 5) lies at
    // the origin, cell (0, 0) at (-4, 5) and cell (8, 10) at (4, -5).
    return Vector3(argCell.x - MIDDLE_CELL.x, MIDDLE_CELL.y - argCell.y, 0) * TILE_SIZE;
}

Vector2Int LumBoardView::GetGridPosForWorldPosition(Vector2 argPoint) {
    const Vector2 inCells = argPoint / TILE_SIZE;
    // Cells are centred on their positions, so half a cell is added before rounding down. The
    // point (0.6, 0.6) gives x = floor(5.1) = 5 and y = floor(4.9) = 4. Rounding down rather than
    // toward zero makes x = -4.6 column -1, not column 0.
    return {FloorToInt(inCells.x + MIDDLE_CELL.x + 0.5f), FloorToInt(MIDDLE_CELL.y + 0.5f - inCells.y)};
}

Vector3 LumBoardView::GetWorldPositionForScreenPosition(Vector2 argScreenPoint) const {
    const Vector2 inWorld = LumBoardStage::gameplayCamera()->ScreenToWorldPoint(argScreenPoint);
    // The result is relative to this view's position, which is the frame in which the cells are
    // laid out.
    return Vector3(inWorld, 0) - transform().position();
}

Vector2Int LumBoardView::GetGridPosForScreenPosition(Vector2 argScreenPoint) const {
    return GetGridPosForWorldPosition(GetWorldPositionForScreenPosition(argScreenPoint));
}

void LumBoardView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("swapDragAngleLimit", swapDragAngleLimit);
    argField("draggedMinSwapDistance", draggedMinSwapDistance);
}

void LumBoardView::Init() {
    InitializeBoardTilePools();
    InitializeGemViewPools();
    InitializeEffectPools();
    // This is set last because GenerateBoardTiles takes it as the sign that the pools can be used.
    isInitialized = true;
}

Ref<Transform> LumBoardView::CreateContainer(std::string argName, float argDepth) {
    Transform& container = SceneObject::Create(std::move(argName), transform())->transform();
    container.setLocalPosition({0, 0, argDepth});
    return container;
}

void LumBoardView::InitializeBoardTilePools() {
    const LumBoardViewDefinitions& look = LumBoardViewDefinitions::instance();
    InitPiecePool(boardTilePool, "BoardTile", CreateContainer("[Board Tiles]", TILE_BACKGROUND_Z_POS),
                  look.boardTilePrefab, 90);
    InitPiecePool(borderTilePool, "BorderTile", CreateContainer("[Border Tiles]", TILE_BORDER_Z_POS),
                  look.borderTilePrefab, 50);
}

void LumBoardView::InitializeGemViewPools() {
    const LumObjectDefinitionLibrary& library = *LumGameLogic::instance()->lumObjectDefinitionLibrary;
    const Ref<Transform> gemViewContainer = CreateContainer("[Gem Views]", GEM_VIEW_Z_POS);
    // Gems and obstacles without a prefab of their own share one container. The other obstacles
    // get a pool and a container when first needed.
    InitViewPool(basicGemViewPool, "Gem", gemViewContainer, library.basicGemViewPrefab);
    basicGemViewPool.Prepopulate(90);
    InitViewPool(defaultObstacleViewPool, "Obstacle", gemViewContainer, library.defaultObstacleViewPrefab);
}

void LumBoardView::InitializeEffectPools() {
    InitPiecePool(lumBreakEffectPool, "LumBreakFX", CreateContainer("[LumBreakFX]", GEM_VIEW_Z_POS),
                  animParams().gemBreakPrefab, 10);
    effectsContainer = CreateContainer("[Effects]", 0);
}

void LumBoardView::DoUpdate(KRTTimeVals argTimeVals) {
    // The loop walks the register itself, so a view must not add or remove board objects from its
    // DoUpdate. Falls are handled once the walk is over and all views have moved.
    for (const LumObjectViewRef& view : lumObjectViews) {
        view->DoUpdate(argTimeVals);
    }
    HandleFallPositionUpdate();
}

void LumBoardView::GenerateBoardFromCurrentState(bool argIsResumingGame) {
    GenerateBoardTiles();
    ResetAndPopulateBoardObjects();
    if (!argIsResumingGame) {
        // A new game reads the original level into a temporary state, from which the objects take
        // their dynamic data before it serves to fill in the live level's metadata. A resumed game
        // skips this and keeps what its saved state holds. The limit on goals applies to both.
        LumLevelState authored;
        ILumSerializableExtensions::LoadDataFromJson(authored, LumGameLogic::instance()->originalLevelData());
        for (const LumObjectPtr& object : authored.levelObjects()) {
            object->AssignDynamicData(authored);
        }
        LumEngineLogic::PopulateLevelMetadata(liveLevel(), &authored);
    }
    DropExcessGoals(liveLevel());
}

void LumBoardView::GenerateRandomBoardData() {
    constexpr float PLAYABLE_SHARE = 0.8f;
    constexpr float BOX_SHARE = 0.15f;
    constexpr int WEAKEST_BOX_KEY = 101;
    constexpr int STURDIEST_BOX_KEY = 105;

    LumLevelState& level = liveLevel();
    level.ClearLevelObjects();
    // This replaces the engine's shared generator and then draws from it by reference, so the
    // draws below also advance what the engine will draw next. The keys of the boxes come from
    // RandomRange instead.
    Random& random = LumEngineLogic::randomInstance() = Random(RandomRange(0, 10000));
    for (const Vector2Int& cell : GridOf(NUM_GRID_COLUMNS, NUM_GRID_ROWS)) {
        level.SetPositionPlayable(cell, random.NextFloat(0, 1) < PLAYABLE_SHARE);
        // The second draw is made only for playable cells, so boxes fill about 0.8 * 0.15 = 0.12
        // of the grid, or some 12 of its 99 cells.
        if (level.IsPositionPlayable(cell) && random.NextFloat(0, 1) < BOX_SHARE) {
            const auto box =
                LumObjectBase::CreateInstanceFromDefinitionKey(RandomRange(WEAKEST_BOX_KEY, STURDIEST_BOX_KEY + 1));
            box->SetPosition(cell);
            level.AddObject(box);
        }
    }
    // There is no authored level behind a random one, hence the null. Tiles and views are not
    // rebuilt here.
    LumEngineLogic::PopulateLevelMetadata(level, nullptr);
}

// Tiles

bool LumBoardView::PositionAppearsPlayable(Vector2Int argCell) {
    // A cell under an edge-blocking drawbar looks like a gap even if the level calls it playable:
    // it gets no tile, and the border runs around it.
    const LumObjectBase* occupant = liveLevel().PeekBaseObjectAt(argCell);
    return liveLevel().IsPositionPlayable(argCell) && !(occupant && occupant->definition()->isEdgeBlockingDrawbar());
}

void LumBoardView::GenerateBoardTiles() {
    if (!isInitialized) {
        return;
    }
    // The old pieces go back first, so the same ones can serve the new layout.
    ClearBoardTiles();
    const LumBoardViewDefinitions& look = LumBoardViewDefinitions::instance();
    const LumBoardStyleDefinition& style = look.GetStyleForBoard(liveLevel());
    for (const Vector2Int& cell : GridOf(NUM_GRID_COLUMNS, NUM_GRID_ROWS)) {
        if (PositionAppearsPlayable(cell)) {
            const auto& tile = boardTiles.emplace_back(FetchAt(boardTilePool, GetWorldPositionForGridPosition(cell)));
            tile->SetTileSprite(look.GetBoardTileBackgroundSprite());
            tile->SetStyle(style, cell);
        }
    }
    // Nine by eleven cells have ten by twelve corners. Each lies half a tile up and left of the
    // cell that it is named after, so corner (0, 0) is at (-4.5, 5.5), and the last column and row
    // close the right and bottom edges.
    for (const Vector2Int& corner : GridOf(NUM_GRID_COLUMNS + 1, NUM_GRID_ROWS + 1)) {
        const Vector3 position = GetWorldPositionForGridPosition(corner) + Vector3(-0.5f, 0.5f, 0) * TILE_SIZE;
        const auto& border = borderTiles.emplace_back(FetchAt(borderTilePool, position));
        border->SetBorderEdgeType(GetEdgeTypeAt(corner));
        border->SetStyle(style);
    }
}

void LumBoardView::ClearBoardTiles() {
    // The exchange empties the member before the first piece is returned, so a repeated call finds
    // nothing to return twice.
    for (const auto& tile : std::exchange(boardTiles, {})) {
        boardTilePool.Return(tile);
    }
    for (const auto& border : std::exchange(borderTiles, {})) {
        borderTilePool.Return(border);
    }
}

// Views

void LumBoardView::ResetAndPopulateBoardObjects() {
    // Pending falls, suspended cells and the touched piece all belong to the old board, so they
    // are dropped before its views go back to their pools.
    ClearPendingSpawnsAndFalls();
    fallenOffBoardObjects.clear();
    liveLevel().ClearSuspendedPositions();
    SetTouchedObject(nullptr);
    const std::vector<LumObjectViewRef> before = std::exchange(lumObjectViews, {});
    // Gems are not recorded when fetched, and an obstacle may have changed its picture since. The
    // pages are therefore read from the old views once more, while these still show them.
    for (const std::shared_ptr<Texture>& page : PagesShownBy(before)) {
        piecePagesShown.insert(page);
    }
    for (const LumObjectViewRef& view : before) {
        view->ReturnToPool();
    }
    // The set is taken over and emptied before the new deal, because fetching the new views starts
    // to fill it again.
    const std::set<std::shared_ptr<Texture>> pagesBefore = std::exchange(piecePagesShown, {});
    PopulateBoardObjects();
    // The pieces of kinds that this board does not show, such as the obstacles that the board before cleared, wait
    // off the device for a level that does: the change of screen into a level, when both screens are drawn, is when
    // memory peaks.
    const std::vector<std::shared_ptr<Texture>> pagesNow = PagesShownBy(lumObjectViews);
    for (const std::shared_ptr<Texture>& page : pagesBefore) {
        // If the old board showed pages A, B and C and the new one shows B and D, then A and C are
        // let go and B stays.
        if (!std::ranges::binary_search(pagesNow, page)) {
            GraphicsDevice::LetGoOf(*page);
        }
    }
}

void LumBoardView::PopulateBoardObjects() {
    for (const LumObjectPtr& object : liveLevel().levelObjects()) {
        AddBoardObject(object);
    }
}

LumObjectViewRef LumBoardView::AddBoardObject(const LumObjectPtr& argObject) {
    // A null object registers nothing and yields an empty reference.
    return argObject ? lumObjectViews.emplace_back(FetchLumObjectViewForModel(argObject)) : nullptr;
}

LumObjectViewRef LumBoardView::FetchLumObjectViewForModel(const LumObjectPtr& argObject) {
    const auto view = FetchAt(GetPoolForLumObject(*argObject), GetWorldPositionForGridPosition(argObject->position()));
    // A pooled view may still have the scale that its last use left.
    view->transform().setLocalScale(Vector3(1));
    view->SetLumObjectModel(argObject);
    // A resumed level may hold objects in mid-fall, which go on from their cells.
    view->OnFallIntoGridPosition(argObject->position(), argObject->position());
    // These pages are noted at once because the obstacle may be cleared, and gone from the
    // register, by the next deal.
    if (!argObject->IsGem()) {
        for (const std::shared_ptr<Texture>& page : PagesShownBy({view})) {
            piecePagesShown.insert(page);
        }
    }
    return view;
}

void LumBoardView::RemoveBoardObject(const LumObjectPtr& argObject, bool argDestroyImmediately) {
    const LumObjectViewRef view = GetLumObjectView(argObject);
    // The lookup goes by instance ID, so a view found this way may be bound to another object with
    // the same ID. Such a view is left alone.
    if (!view || view->GetLumObjectModel() != argObject) {
        return;
    }
    if (view == touchedObject) {
        SetTouchedObject(nullptr);
    }
    // The view leaves the register before it is told, so lookups made from OnRemovedFromBoard no
    // longer find it.
    std::erase(lumObjectViews, view);
    ForgetPendingFall(argObject);
    view->OnRemovedFromBoard();
    if (argDestroyImmediately) {
        view->ReturnToPool();
    }
}

/// All tiers of an obstacle share the pool of the lowest.
LumBoardView::ViewPool& LumBoardView::GetPoolForLumObject(const LumObjectBase& argObject) {
    if (argObject.IsGem()) {
        return basicGemViewPool;
    }
    // An obstacle with 3 HP is looked up under the key of its 1 HP definition, so views can be
    // reused from one tier to another. The object data found for that key must carry the same key,
    // as the new pool is filed under it.
    const int key = argObject.definition()->GetDefinitionForObjectLowerInHPTier(1).uniqueKey;
    const LumObjectData& data = *LumObjectDefinitionLibrary::Current().GetObjectDataForKey(key);
    if (data.prefab.empty()) {
        return defaultObstacleViewPool;
    }
    const auto found = objectViewPoolTable.find(key);
    return found != objectViewPoolTable.end() ? found->second : CreateLumObjectViewPoolForObjectData(data);
}

LumBoardView::ViewPool& LumBoardView::CreateLumObjectViewPoolForObjectData(const LumObjectData& argData) {
    // A std::map does not move its elements, so this reference and the address kept by the pool's
    // factory stay valid when more pools are added.
    ViewPool& pool = objectViewPoolTable[argData.definition.uniqueKey];
    InitViewPool(pool, "", CreateContainer("[Pool " + argData.objectName + "]", GEM_VIEW_Z_POS), argData.prefab);
    return pool;
}

LumObjectViewRef LumBoardView::GetLumObjectView(const LumObjectPtr& argObject) const {
    return argObject ? GetLumObjectViewByID(argObject->instanceID()) : nullptr;
}

LumObjectViewRef LumBoardView::GetLumObjectView(Vector2Int argCell, LumLevelLayer argLayer) const {
    const LumObjectBase* object = liveLevel().GetCell(argCell).OnLayer(argLayer);
    return object ? GetLumObjectViewByID(object->instanceID()) : nullptr;
}

LumObjectViewRef LumBoardView::GetLumObjectViewByID(LumInstanceID argInstanceID) const {
    // Views without a model are passed over, and an unknown ID gives an empty reference. Each
    // lookup walks the register from its start.
    const auto found = std::ranges::find_if(lumObjectViews, [argInstanceID](const LumObjectViewRef& argView) {
        const LumObjectPtr& model = argView->GetLumObjectModel();
        return model && model->instanceID() == argInstanceID;
    });
    return found == lumObjectViews.end() ? nullptr : *found;
}

LumObjectViewList LumBoardView::GetLumObjectViews(Vector2Int argCell) const {
    LumObjectViewList views;
    // Objects on the cell that have no view are left out, so the list can be shorter than the
    // number of objects there.
    liveLevel().ForEachObjectAt(argCell, [&](const LumObjectBase& argObject) {
        if (const LumObjectViewRef view = GetLumObjectViewByID(argObject.instanceID())) {
            views.push_back(view);
        }
    });
    return views;
}

std::vector<Ref<LumCastleGateObstacleView>> LumBoardView::GetCastleGateViews() const {
    std::vector<Ref<LumCastleGateObstacleView>> gates;
    for (const LumObjectViewRef& view : lumObjectViews) {
        const LumObjectPtr& model = view->GetLumObjectModel();
        // Only gates with a sub goal count; views of other types and those without a model are
        // skipped.
        if (const auto gate = model && model->subGoal() ? view.As<LumCastleGateObstacleView>() : nullptr) {
            gates.push_back(gate);
        }
    }
    return gates;
}

void LumBoardView::DecrementSubObjectiveViewsForObjectDestroyed(const LumObjectBase& argObject) {
    // The gates come as a list of their own, so the register may change while they are being
    // updated.
    for (const auto& gate : GetCastleGateViews()) {
        gate->TryDecrementSubObjectiveCountForObjectDestroyed(argObject);
    }
}

void LumBoardView::SyncSubObjectiveViews() {
    for (const auto& gate : GetCastleGateViews()) {
        gate->SyncSubObjectiveCount();
    }
}

void LumBoardView::PlayBreakEffect(Vector3 argWorldPosition, int argColorIndex) {
    // The effect stays out of the pool until its completion callback returns it, so several can
    // play at once. Unlike FetchAt, this places it in world coordinates.
    const Ref<LumBreakEffect> effect = lumBreakEffectPool.Fetch();
    effect->transform().setPosition(argWorldPosition);
    effect->PlayEffectForColorIndex(argColorIndex, Bind(this, [this, effect] { lumBreakEffectPool.Return(effect); }));
}

}  // namespace Lumara
