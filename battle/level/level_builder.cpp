#include "battle/level/level_builder.h"

#include <array>
#include <memory>

#include "battle/enemies/fence.h"
#include "battle/level/item_remove_confirmation.h"
#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/skills/skill_controller.h"
#include "battle/supply/build_track.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/supply/essence_hub.h"
#include "battle/supply/track.h"
#include "battle/troops/outpost.h"
#include "battle/troops/troop.h"
#include "battle/troops/troop_unit.h"
#include "core/game_manager.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/spline/smooth_spline.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace LevelBuilder {
namespace {

const char* KindName(UNIT_TYPE kind) {
  static const std::array<const char*, 12> names = {
      "MILITARY", "NINJA",   "FIRE_WIZARD", "ARCHER",     "SPACE_BOY", "NINJA_TURTLE",
      "WOOD_BOY", "VARGOTH", "DEVIL_BOY",   "ICE_WIZARD", "SCIENTIST", "SPEAR_THROWER"};
  int i = static_cast<int>(kind);
  return i >= 0 && i < 12 ? names[i] : "MILITARY";
}

engine::SpriteRenderer* Sprite(GameObject& go, const std::string& sprite, float scale, int order,
                               Color color = Color::white()) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->sortingOrder = order;
  sr->color = color;
  go.transform()->SetLocalScale(Vector3(scale, scale, scale));
  return sr;
}

GameObject* Child(GameObject& parent, const std::string& name, Vector3 local = {}) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(local);
  return go;
}

std::shared_ptr<const engine::AnimatorController> PusherController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Walk";
    clip->length = 0.4f;
    clip->loop = true;
    engine::AnimationTrack bob;
    bob.path = "Body";
    bob.property = engine::AnimatedProperty::LocalPosition;
    bob.keys = {{0, {0, 0, 0, 0}, {}}, {0.2f, {0, 0.025f, 0, 0}, {}}, {0.4f, {0, 0, 0, 0}, {}}};
    clip->tracks.push_back(bob);
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"AnimationSpeed", engine::AnimatorParameterType::Float, 1},
                     {"Direction", engine::AnimatorParameterType::Int, 3}};
    c->states = {{"Walk", clip, 1}};
    return c;
  }();
  return controller;
}

engine::Prefab PusherTemplate() {
  return engine::Prefab("Pusher", [](GameObject& go) {
    go.AddComponent<engine::Animator>()->SetController(PusherController());
    GameObject* body = Child(go, "Body");
    Sprite(*body, "circle_small", 0.09f, kCartOrder - 1, Color::FromBytes(255, 204, 128));
  });
}

engine::Prefab BoxTemplate() {
  return engine::Prefab("EssenceBox", [](GameObject& go) {
    GameObject* pic = Child(go, "Picture");
    Sprite(*pic, "icon_box", 0.12f, kCartOrder + 1);
  });
}

// A quick ease up and a soft landing for the thrown box.
engine::AnimationCurve JumpCurve() {
  return engine::AnimationCurve({{0, 0, 0, 1.6f}, {1, 1, 0.6f, 0}});
}

}  // namespace

engine::Prefab CartTemplate(const BattleTuning& tuning) {
  return engine::Prefab("Cart", [tuning](GameObject& go) {
    auto* cart = go.AddComponent<Cart>();
    GameObject* sprite = Child(go, "Sprite");
    cart->cartSpriteSr = Sprite(*sprite, "icon_cart", 0.26f, kCartOrder);
    GameObject* pushers = Child(go, "Pushers", Vector3(0, -0.13f, 0));
    cart->pusherHolderT = pushers->transform();
    GameObject* boxes = Child(go, "Boxes", Vector3(0, 0.04f, 0));
    cart->essenceItemHolderT = boxes->transform();
    GameObject* click = Child(go, "Click");
    click->SetActive(false);
    cart->clickableBtnObj = click;
    cart->pusherTemplate = PusherTemplate();
    cart->essenceItemTemplate = BoxTemplate();
    cart->baseMoveSpeed = tuning.cartBaseMoveSpeed;
    cart->extraSpeedPerPusher = tuning.cartExtraSpeedPerPusher;
    cart->cardJumpingEase = JumpCurve();
  });
}

engine::Prefab TroopTemplate(UNIT_TYPE kind, bool elite) {
  std::string sprite = std::string("troop_") + KindName(kind);
  return engine::Prefab(elite ? "EliteTroop" : "Troop", [sprite, elite](GameObject& go) {
    go.AddComponent<Troop>();
    Sprite(go, sprite, elite ? 0.34f : 0.2f, kTroopOrder);
  });
}

engine::Prefab TroopUnitTemplate(const BattleTuning& tuning) {
  return engine::Prefab("TroopUnit", [tuning](GameObject& go) {
    auto* unit = go.AddComponent<TroopUnit>();
    unit->essenceAvailability.SetCapacity(tuning.troopUnitCapacity);
    GameObject* container = Child(go, "Troops", Vector3(0, 0.02f, 0));
    unit->troopContainerRt = container->transform();
    unit->containerSize = {0.24f, 0.2f};
  });
}

engine::Prefab OutpostTemplate(const BattleTuning& tuning, bool purchased) {
  return engine::Prefab("Outpost", [tuning, purchased](GameObject& go) {
    auto* o = go.AddComponent<Outpost>();
    GameObject* range = Child(go, "Range");
    o->troopRangeAreaSr =
        Sprite(*range, "range_circle", 0, kOutpostOrder - 1, Color(1, 1, 1, 0.35f));
    GameObject* bought = Child(go, "Purchased");
    o->purchasedBaseSr =
        Sprite(*bought, "ui_panel", 0.42f, kOutpostOrder, Color::FromBytes(141, 110, 99));
    bought->SetActive(purchased);
    o->purchasedObj = bought;
    GameObject* notBought = Child(go, "NotPurchased");
    GameObject* notBase = Child(*notBought, "Base");
    o->notPurchasedBaseSr =
        Sprite(*notBase, "ui_panel", 0.42f, kOutpostOrder, Color(1, 1, 1, 0.35f));
    GameObject* lock = Child(*notBought, "Lock");
    Sprite(*lock, "icon_lock", 0.16f, kOutpostOrder + 1);
    notBought->SetActive(!purchased);
    o->notPurchasedObj = notBought;
    GameObject* holder = Child(go, "UnitHolder");
    o->troopUnitHolderT = holder->transform();
    o->troopUnitTemplate = TroopUnitTemplate(tuning);
    GameObject* click = Child(go, "Click");
    click->SetActive(false);
    o->clickableBtnObj = click;
  });
}

namespace {

void BuildTrackObject(GameObject& track, const TrackLayout& t) {
  auto* comp = track.AddComponent<Track>();
  GameObject* splineObj = Child(track, "Spline");
  auto* holder = splineObj->AddComponent<Tools::SplineContainerComponent>();
  if (t.points.empty()) {
    holder->container.spline().SetKnots(std::vector<engine::BezierKnot>(8));
    BuildTrack::LayRoundedRectangle(holder->container.spline(), t.width, t.height, t.radius,
                                    t.offset);
  } else {
    std::vector<Vector3> pts;
    for (auto p : t.points) pts.emplace_back(p.x, p.y, 0);
    holder->container.spline() = engine::MakeSmoothClosedSpline(pts);
  }
  auto* line = splineObj->AddComponent<engine::LineRenderer>();
  line->loop = true;
  line->useWorldSpace = true;
  line->SetWidth(0.09f);
  line->SetColor(Color::FromBytes(121, 85, 72));
  line->sortingOrder = kTrackOrder;
  // The curve is sampled in its own space: the track sits at the origin of the level.
  line->SetPositions(BuildTrack::SamplePoints(holder->container, 160));
  comp->splineHolder = holder;

  GameObject* joints = Child(track, "Joints");
  comp->jointHolderT = joints->transform();
  for (size_t i = 0; i < t.joints.size(); ++i) {
    GameObject* j = Child(*joints, "Joint" + std::to_string(i));
    auto* jl = j->AddComponent<engine::LineRenderer>();
    jl->useWorldSpace = true;
    jl->SetWidth(0.06f);
    jl->SetColor(Color::FromBytes(161, 136, 127));
    jl->sortingOrder = kTrackOrder;
    jl->SetPositions({Vector3(t.joints[i].first.x, t.joints[i].first.y, 0),
                      Vector3(t.joints[i].second.x, t.joints[i].second.y, 0)});
  }
}

}  // namespace

engine::Prefab LevelTemplate(const LevelLayout& layout, const BattleTuning& tuning) {
  return engine::Prefab("Level " + layout.name, [layout, tuning](GameObject& go) {
    auto* level = go.AddComponent<LevelController>();

    GameObject* tracks = Child(go, "Tracks");
    level->trackHolderT = tracks->transform();
    for (size_t i = 0; i < layout.tracks.size(); ++i)
      BuildTrackObject(*Child(*tracks, "Track" + std::to_string(i)), layout.tracks[i]);

    GameObject* hub = Child(go, "EssenceHub", Vector3(layout.hub.x, layout.hub.y, 0));
    auto* hubComp = hub->AddComponent<EssenceHub>();
    GameObject* hubBase = Child(*hub, "Base");
    Sprite(*hubBase, "circle", 0.5f, kHubOrder - 1, Color::FromBytes(96, 125, 139));
    GameObject* hubIcon = Child(*hub, "Icon");
    Sprite(*hubIcon, "icon_hub", 0.36f, kHubOrder);
    GameObject* producing = Child(*hub, "Producing", Vector3(0, -0.32f, 0));
    GameObject* barBack = Child(*producing, "Back");
    Sprite(*barBack, "white", 1, kHubOrder, Color(0, 0, 0, 0.5f));
    barBack->transform()->SetLocalScale(Vector3(0.4f, 0.05f, 1));
    GameObject* bar = Child(*producing, "Fill", Vector3(-0.2f, 0, 0));
    GameObject* barPic = Child(*bar, "Picture", Vector3(0.5f, 0, 0));
    Sprite(*barPic, "white", 1, kHubOrder + 1, Color::FromBytes(129, 212, 250));
    bar->transform()->SetLocalScale(Vector3(0, 0.05f, 1));
    engine::Ref<Transform> barRef = bar->transform();
    hubComp->fillImage = [barRef](float f) {
      if (barRef) barRef->SetLocalScale(Vector3(0.4f * f, 0.05f, 1));
    };
    hubComp->productionVisualObj = producing;
    GameObject* full = Child(*hub, "Full", Vector3(0.22f, 0.22f, 0));
    Sprite(*full, "icon_check", 0.14f, kHubOrder + 1);
    full->SetActive(false);
    hubComp->fullTextObj = full;
    level->essenceHub = hubComp;

    GameObject* outposts = Child(go, "Outposts");
    level->outpostHolderT = outposts->transform();
    for (size_t i = 0; i < layout.outposts.size(); ++i) {
      const OutpostLayout& o = layout.outposts[i];
      GameObject* post =
          engine::Instantiate(OutpostTemplate(tuning, o.purchased), outposts->transform());
      post->SetName("Outpost" + std::to_string(i));
      post->transform()->SetLocalPosition(Vector3(o.position.x, o.position.y, 0));
    }

    GameObject* fence = Child(go, "Fence");
    level->fence = fence->AddComponent<Fence>();
    if (layout.fenceOutline.size() >= 2) {
      auto* fl = fence->AddComponent<engine::LineRenderer>();
      std::vector<Vector3> pts;
      for (auto p : layout.fenceOutline) pts.emplace_back(p.x, p.y, 0);
      fl->SetPositions(pts);
      fl->SetWidth(0.05f);
      fl->SetColor(Color::FromBytes(188, 170, 164));
      fl->sortingOrder = kTrackOrder;
    }

    GameObject* carts = Child(go, "Carts");
    auto* fleet = carts->AddComponent<CartController>();
    fleet->cartTemplate = CartTemplate(tuning);
    fleet->cartHolderT = carts->transform();
    fleet->shopViewCartPosRange = layout.parkingRange;
    level->cartController = fleet;

    GameObject* shop = Child(go, "Shop");
    auto* shopComp = shop->AddComponent<InGameShop>();
    shopComp->autoCloseAfter = tuning.shopAutoCloseSeconds;
    shopComp->autoUnitKinds = tuning.watchUnitKinds;
    level->inGameShop = shopComp;
    Child(go, "Skills")->AddComponent<SkillController>();

    GameObject* ui = Child(go, "LevelUi");
    GameObject* popup = Child(*ui, "CartDirection");
    level->cartDirectionUiHolderT = popup->transform();
    GameObject* title = Child(*popup, "Title", Vector3(0, 0.45f, 0));
    Sprite(*title, "ui_panel", 0.5f, 50, Color::FromBytes(38, 50, 56));
    level->cartDirectionTitleT = title->transform();
    GameObject* cw = Child(*popup, "Clockwise", Vector3(0.28f, 0.2f, 0));
    Sprite(*cw, "icon_check", 0.18f, 51);
    level->cartDirectionToggle_clockwise = cw->transform();
    GameObject* acw = Child(*popup, "AntiClockwise", Vector3(-0.28f, 0.2f, 0));
    Sprite(*acw, "icon_cross", 0.18f, 51);
    level->cartDirectionToggle_antiClockwise = acw->transform();
    GameObject* ok = Child(*popup, "Ok", Vector3(0, -0.2f, 0));
    Sprite(*ok, "ui_button", 0.3f, 51);
    level->cartDirectionOkBtnT = ok->transform();
    GameObject* confirm = Child(*ui, "RemoveConfirmation");
    confirm->transform()->SetLocalScale(Vector3(0.01f, 0.01f, 1));
    auto* confirmComp = confirm->AddComponent<ItemRemoveConfirmation>();
    for (auto [name, y, ref] : {std::tuple{"Title", 40.0f, &confirmComp->titleT},
                                std::tuple{"Yes", -10.0f, &confirmComp->yesBtnT},
                                std::tuple{"No", -60.0f, &confirmComp->noBtnT}}) {
      GameObject* part = Child(*confirm, name, Vector3(0, y, 0));
      Sprite(*part, "ui_button", 40.0f, 52);
      *ref = part->transform();
    }
    level->itemRemoveConfirmation = confirmComp;
    GameObject* swapCancel = Child(*ui, "SwapCancel");
    level->swapCancelBtnT = swapCancel->transform();
    GameObject* debug = Child(*ui, "TimeScaleButton");
    level->timeScaleBtnObj = debug;
  });
}

void FillTroopTemplates(GameManager& gm) {
  for (TroopDataSO& data : gm.allHeroData) {
    data.troopTemplate = TroopTemplate(data.troopType, false);
    data.eliteTroopTemplate = TroopTemplate(data.troopType, true);
  }
}

}  // namespace LevelBuilder
