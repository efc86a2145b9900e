/*
 * Builds the battle level and its parts in code: each template is a Prefab around a function that
 * adds components and child objects to an object and stores references to those children in the
 * component that drives them. Templates nest, so the level holds outposts and a cart template, and
 * these in turn carry the templates for units, pushers and boxes. Layout and tuning are captured
 * by value, so a template does not depend on the caller's objects staying alive. Tap and button
 * handlers hold a Ref to their component and test it before calling. Sorting orders are given
 * relative to a shared base order, which keeps the pieces of one object layered together.
 */
#include "battle/level/level_builder.h"

#include <array>
#include <memory>

#include "battle/enemies/fence.h"
#include "battle/level/fight_templates.h"
#include "battle/level/item_remove_confirmation.h"
#include "battle/level/level_controller.h"
#include "battle/level/template_parts.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/shop_ui_builder.h"
#include "battle/skills/skill_controller.h"
#include "battle/supply/build_track.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/supply/essence_hub.h"
#include "battle/supply/tap_relay.h"
#include "battle/supply/track.h"
#include "battle/troops/outpost.h"
#include "battle/troops/troop.h"
#include "battle/troops/troop_unit.h"
#include "battle/ui/ui_parts.h"
#include "core/game_manager.h"
#include "engine/effects/floating_text.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/spline/smooth_spline.h"
#include "engine/ui/toggle.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace LevelBuilder {
namespace {

using TemplateParts::Child;
using TemplateParts::KindName;
using TemplateParts::Sprite;

// Carts are drawn larger than their authored offsets (pushers, boxes) suggest.
constexpr float kCartScale = 1.5f;
constexpr float kCartTapRadius = 0.3f;  // in the cart's own units: 0.45 world units
// Twice the 0.42 at which the base picture is drawn.
constexpr float kOutpostTapSize = 0.84f;
// World canvases over scene objects: interface units per world unit.
constexpr float kWorldCanvasUnits = 200;
constexpr int kCounterCanvasOrder = 5;

// The controller is built at the first call and then shared by the pushers, so a change made to it
// through one of them would show on them all.
std::shared_ptr<const engine::AnimatorController> PusherController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    using engine::AnimatedProperty;
    // The clip finds its target by the name "Body", which must match the child made in
    // PusherTemplate. The body rises 0.025 by 0.2 s and is back at 0 by 0.4 s; equal first and
    // last keys let the walk repeat without a jump.
    auto clip = std::make_shared<engine::AnimationClip>(engine::AnimationClip{
        "Walk",
        0.4f,
        true,
        {{"Body",
          AnimatedProperty::LocalPosition,
          {{0, {0, 0, 0, 0}, {}}, {0.2f, {0, 0.025f, 0, 0}, {}}, {0.4f, {0, 0, 0, 0}, {}}}}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"AnimationSpeed", engine::AnimatorParameterType::Float, 1},
                     {"Direction", engine::AnimatorParameterType::Int, 3}};
    c->states = {{"Walk", clip, 1}};
    return c;
  }();
  return controller;
}

// The picture sits on a child so that the walk clip moves only the picture and leaves the pusher's
// own position alone. One order below the cart, it is drawn behind it.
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
    // One order above the cart, so the load is seen on top of it.
    Sprite(*pic, "icon_box", 0.12f, kCartOrder + 1);
  });
}

// A quick ease up and a soft landing for the thrown box.
engine::AnimationCurve JumpCurve() {
  return engine::AnimationCurve({{0, 0, 0, 1.6f}, {1, 1, 0.6f, 0}});
}

// The speed bonus of a new pusher, rising from the cart.
engine::FloatingTextStyle PusherBonusStyle() {
  engine::FloatingTextStyle style;
  style.color = Color::FromBytes(255, 235, 59);
  style.size = 0.22f;
  style.rise = 0.45f;
  style.duration = 1.0f;
  return style;
}

}  // namespace

engine::Prefab CartTemplate(const BattleTuning& tuning) {
  return engine::Prefab("Cart", [tuning](GameObject& go) {
    auto* cart = go.AddComponent<Cart>();
    GameObject* sprite = Child(go, "Sprite");
    cart->cartSpriteSr = Sprite(*sprite, "icon_cart", 0.26f, kCartOrder);
    // Offsets of the holders are in the cart's own units. With the scale of 1.5 set below, -0.13
    // puts the pushers 0.195 under the cart's centre, and 0.04 puts the boxes 0.06 above it.
    GameObject* pushers = Child(go, "Pushers", Vector3(0, -0.13f, 0));
    cart->pusherHolderT = pushers->transform();
    GameObject* boxes = Child(go, "Boxes", Vector3(0, 0.04f, 0));
    cart->essenceItemHolderT = boxes->transform();
    GameObject* click = Child(go, "Click");
    // The tap area reaches well past the small picture: a finger of about 7 mm hits it.
    click->AddComponent<engine::CircleCollider2D>()->SetRadius(kCartTapRadius);
    // The handler keeps a Ref and tests it, so a tap that comes when the cart is gone does
    // nothing.
    engine::Ref<Cart> self(cart);
    click->AddComponent<TapRelay>()->onTap = [self] {
      if (self) self->OnClickCard();
    };
    // Carts start out not tappable; the cart gets the object in clickableBtnObj so that the tap
    // area can be switched on when it is wanted.
    click->SetActive(false);
    cart->clickableBtnObj = click;
    go.transform()->SetLocalScale(Vector3(kCartScale, kCartScale, kCartScale));
    // The cart gets templates, not finished objects: a new cart has no pushers and no boxes under
    // its holders.
    cart->pusherTemplate = PusherTemplate();
    cart->essenceItemTemplate = BoxTemplate();
    cart->baseMoveSpeed = tuning.cartBaseMoveSpeed;
    cart->extraSpeedPerPusher = tuning.cartExtraSpeedPerPusher;
    cart->cardJumpingEase = JumpCurve();
    cart->damageNumberTemplate = [](Vector3 at, const std::string& text) {
      engine::FloatingText::Spawn(PusherBonusStyle(), at, text);
    };
  });
}

// The picture's name depends on the kind alone, so a normal and an elite troop ask for the same
// sprite; the elite flag is passed on for the rest of the look.
engine::Prefab TroopTemplate(UNIT_TYPE kind, bool elite) {
  return FightTemplates::TroopTemplate(kind, elite, std::string("troop_") + KindName(kind),
                                       kTroopOrder);
}

engine::Prefab TroopUnitTemplate(const BattleTuning& tuning) {
  return engine::Prefab("TroopUnit", [tuning](GameObject& go) {
    auto* unit = go.AddComponent<TroopUnit>();
    // The capacity should be at least one box. ValidateBattleTuning refuses a smaller value
    // because the unit would then never ask for a delivery; the default of 15 has room for two
    // boxes of 6.
    unit->essenceAvailability.SetCapacity(tuning.troopUnitCapacity);
    GameObject* container = Child(go, "Troops", Vector3(0, 0.02f, 0));
    unit->troopContainerRt = container->transform();
    unit->containerSize = {0.24f, 0.2f};
    // The store's counter, on a small tag under the outpost.
    engine::ui::Canvas* canvas =
        BattleUi::WorldCanvas("Counter", go.transform(), {96, 40}, Vector3(0, -0.3f, 0),
                              kWorldCanvasUnits, kCounterCanvasOrder);
    // At 200 interface units per world unit, the 96 by 40 tag covers 0.48 by 0.2 world units.
    RectTransform* tag = BattleUi::Rect("Tag", canvas->transform(), {0, 0}, {96, 40});
    // The tag is only for reading, so it is kept out of the search for what a tap hit.
    BattleUi::Panel(tag, "ui_panel", Color(0.1f, 0.12f, 0.16f, 0.8f))->raycastTarget = false;
    RectTransform* text = BattleUi::Rect("Text", tag, {0, 0}, {96, 40});
    unit->essenceAvailability.fillText =
        BattleUi::Label(text, "0", 28, Color::FromBytes(225, 190, 255), true);
    unit->essenceAvailability.availabilityVisualType =
        EssenceAvailability::AvailabilityVisualType::AVAILABLE_BY_CAPACITY;
  });
}

// Both looks, bought and not bought, are built whatever the flag says; the flag only picks which
// one starts active. The outpost holds both objects, so a purchase can be shown by switching them
// over without building anything.
engine::Prefab OutpostTemplate(const BattleTuning& tuning, bool purchased) {
  return engine::Prefab("Outpost", [tuning, purchased](GameObject& go) {
    auto* o = go.AddComponent<Outpost>();
    GameObject* range = Child(go, "Range");
    o->troopRangeAreaSr =
        Sprite(*range, "range_circle", 0, kOutpostOrder - 1, Color(1, 1, 1, 0.35f));
    GameObject* bought = Child(go, "Purchased");
    o->purchasedBaseSr =
        Sprite(*bought, "ui_panel", 0.42f, kOutpostOrder, Color::FromBytes(141, 110, 99));
    // Together with the opposite call for notBought below, this leaves exactly one of the two
    // looks active at the start.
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
    // Each outpost carries its own unit template, made from the same tuning, and starts with an
    // empty unit holder.
    o->troopUnitTemplate = TroopUnitTemplate(tuning);
    GameObject* click = Child(go, "Click");
    // A finger's width at the shop's framing, though the base is drawn smaller.
    click->AddComponent<engine::BoxCollider2D>()->SetSize(
        Vector2(kOutpostTapSize, kOutpostTapSize));
    engine::Ref<Outpost> self(o);
    click->AddComponent<TapRelay>()->onTap = [self] {
      if (self) self->OnClickOutpost();
    };
    // Like a cart's, the tap area is off until something enables it through clickableBtnObj.
    click->SetActive(false);
    o->clickableBtnObj = click;
  });
}

namespace {

// A track has one of two shapes: listed points give a smooth closed curve through them, and
// without points a rounded rectangle is laid from width, height, radius and offset. Both end up in
// the same spline container, from which the visible line is then sampled, so the shape has to be
// set before the line is made.
void BuildTrackObject(GameObject& track, const TrackLayout& t) {
  auto* comp = track.AddComponent<Track>();
  GameObject* splineObj = Child(track, "Spline");
  auto* holder = splineObj->AddComponent<Tools::SplineContainerComponent>();
  if (t.points.empty()) {
    // The knots must be in place before the rectangle is laid. Eight fit the shape: a rounded
    // corner has a start and an end, and there are four corners.
    holder->container.spline().SetKnots(std::vector<engine::BezierKnot>(8));
    BuildTrack::LayRoundedRectangle(holder->container.spline(), t.width, t.height, t.radius,
                                    t.offset);
  } else {
    std::vector<Vector3> pts;
    for (auto p : t.points) pts.emplace_back(p.x, p.y, 0);
    holder->container.spline() = engine::MakeSmoothClosedSpline(pts);
  }
  auto* line = splineObj->AddComponent<engine::LineRenderer>();
  // Joins the last sample back to the first; without it the drawn track would show a gap.
  line->loop = true;
  // Points are taken as world positions, so the drawn line does not follow if the level object is
  // moved, turned or scaled.
  line->useWorldSpace = true;
  line->SetWidth(0.09f);
  line->SetColor(Color::FromBytes(121, 85, 72));
  line->sortingOrder = kTrackOrder;
  // The curve is sampled in its own space: the track sits at the origin of the level.
  line->SetPositions(BuildTrack::SamplePoints(holder->container, 160));
  comp->splineHolder = holder;

  GameObject* joints = Child(track, "Joints");
  comp->jointHolderT = joints->transform();
  // Each joint is a straight line between its two layout points, also in world positions and in
  // the same order as the track.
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

// The direction toggles: a button-like face with a label and an outline shown while on.
// Controls a finger must hit: at least about 7 mm (some 120 of the 1920 reference units) each
// way. The confirmation's two buttons stay within 200 units of its centre, the room its
// placement keeps inside the screen's edge.
const Vector2 kDirectionToggleSize{340, 140};
const Vector2 kConfirmButtonSize{190, 130};

// The face is what the toggle reacts with, and the outline is the graphic shown while it is on.
// Putting both direction toggles in one group makes them exclude each other.
engine::ui::Toggle* DirectionToggle(const std::string& name, RectTransform* parent, Vector2 at,
                                    const std::string& text, engine::ui::ToggleGroup* group) {
  RectTransform* rt = BattleUi::Rect(name, parent, at, kDirectionToggleSize);
  engine::ui::Image* face = BattleUi::Panel(rt, "ui_button", BattleUi::kPaper);
  // The outline is 16 units larger each way, 356 by 156 around a face of 340 by 140, so a rim of 8
  // shows on every side.
  RectTransform* markRect =
      BattleUi::Rect("On", rt, {0, 0}, kDirectionToggleSize + Vector2(16, 16));
  engine::ui::Image* mark =
      BattleUi::Panel(markRect, "ui_panel_outline", Color::FromBytes(255, 152, 0));
  // The outline lies over the face and would otherwise catch the taps meant for it.
  mark->raycastTarget = false;
  BattleUi::Label(BattleUi::Rect("Label", rt, {0, 0}, kDirectionToggleSize - Vector2(60, 40)), text,
                  32, BattleUi::kInk, true);
  auto* toggle = rt->gameObject()->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = face;
  toggle->graphic = mark;
  toggle->SetGroup(group);
  return toggle;
}

// The level's own interface on a canvas in front of the battle camera: the cart-direction
// popup, the removal confirmation, the swap's cancel button and the debug time-scale button.
void BuildLevelUi(GameObject& go, LevelController& level) {
  // The main camera is looked up while the level is being built, so a camera that becomes main
  // later is not picked up here.
  engine::ui::Canvas* canvas =
      BattleUi::ScreenCanvas("LevelCanvas", go.transform(), engine::Camera::main(), 20);
  level.canvas = canvas;
  engine::Transform* root = canvas->transform();
  engine::Ref<LevelController> self(&level);

  // The popup stands above its holder, which is placed on the tapped cart.
  RectTransform* popup = BattleUi::Rect("CartDirection", root, {0, 0}, {0, 0});
  level.cartDirectionUiHolderT = popup;
  // The content hangs from a holder of no size, and its rows are stacked by height: OK covers 155
  // to 285, the toggles 300 to 440 and the title 450 to 550. A taller row needs its neighbours
  // moved.
  RectTransform* content = BattleUi::Rect("Content", popup, {0, 0}, {0, 0});
  level.cartDirectionContentT = content;
  RectTransform* title = BattleUi::Rect("Title", content, {0, 500}, {560, 100});
  BattleUi::Panel(title, "ui_panel", BattleUi::kInk);
  BattleUi::Label(BattleUi::Rect("Text", title, {0, 0}, {540, 90}), "Cart direction", 48,
                  Color::white(), true);
  level.cartDirectionTitleT = title;
  auto* group = content->gameObject()->AddComponent<engine::ui::ToggleGroup>();
  engine::ui::Toggle* acw =
      DirectionToggle("AntiClockwise", content, {-185, 370}, "Anticlockwise", group);
  engine::ui::Toggle* cw = DirectionToggle("Clockwise", content, {185, 370}, "Clockwise", group);
  // Clockwise is the starting choice. It is set without notice so that building the popup does not
  // count as the player choosing a direction.
  cw->SetIsOnWithoutNotify(true);
  // One listener covers both directions: choosing Anticlockwise makes the group turn this toggle
  // off, so the level gets true for clockwise and false for anticlockwise. A second listener on
  // the other toggle would report each change twice.
  cw->onValueChanged.AddPersistentListener([self](bool on) {
    if (self) self->OnSetDirection(on);
  });
  level.cartDirectionToggle_clockwise = cw;
  level.cartDirectionToggle_antiClockwise = acw;
  BattleUi::LabelledButton ok =
      BattleUi::Button("Ok", content, {0, 220}, {260, 130}, "OK", Color::FromBytes(129, 199, 132));
  ok.button->onClick.AddPersistentListener([self] {
    if (self) self->OnClickCloseForCartDirection();
  });
  level.cartDirectionOkBtnT = ok.button->transform();

  // The removal confirmation: its title and two buttons scale in and out on their own.
  RectTransform* confirm = BattleUi::Rect("RemoveConfirmation", root, {0, 0}, {0, 0});
  auto* confirmComp = confirm->gameObject()->AddComponent<ItemRemoveConfirmation>();
  // At most 200 units to each side of its centre: the placement keeps it that far inside.
  RectTransform* ctitle = BattleUi::Rect("Title", confirm, {0, 340}, {390, 96});
  BattleUi::Panel(ctitle, "ui_panel", BattleUi::kInk);
  confirmComp->titleT = ctitle;
  // The title and both button labels start empty, because Show takes their words with each
  // question.
  confirmComp->titleTxt = BattleUi::Label(BattleUi::Rect("Text", ctitle, {0, 0}, {370, 86}), "", 36,
                                          Color::white(), true);
  // Centred 101 to the side and 190 wide, each button reaches 101 + 95 = 196 units out, within the
  // 200 allowed, and leaves a gap of 12 between the two.
  BattleUi::LabelledButton yes = BattleUi::Button("Yes", confirm, {-101, 200}, kConfirmButtonSize,
                                                  "", Color::FromBytes(239, 83, 80));
  BattleUi::LabelledButton no =
      BattleUi::Button("No", confirm, {101, 200}, kConfirmButtonSize, "", BattleUi::kPaper);
  confirmComp->yesBtn = yes.button;
  confirmComp->yesTxt = yes.label;
  confirmComp->noBtn = no.button;
  confirmComp->noTxt = no.label;
  level.itemRemoveConfirmation = confirmComp;

  // Anchored to the middle of the bottom edge, so it keeps its distance from that edge on any
  // screen height.
  BattleUi::LabelledButton cancel = BattleUi::Button("SwapCancel", root, {0, 140}, {320, 130},
                                                     "Cancel", BattleUi::kPaper, {0.5f, 0});
  cancel.button->onClick.AddPersistentListener([self] {
    if (self) self->OnClickCancelSwap();
  });
  level.swapCancelBtnT = cancel.button->transform();

  // Anchored to the top right corner, which is why both offsets are negative: they bring the
  // button inside the screen.
  BattleUi::LabelledButton debug = BattleUi::Button("TimeScaleButton", root, {-100, -90}, {150, 90},
                                                    "1x", BattleUi::kPaper, {1, 1});
  debug.button->onClick.AddPersistentListener([self] {
    if (self) self->OnClickedTimeScale();
  });
  level.timeScaleTxt = debug.label;
  FightTemplates::BuildBossBar(root, level);
}

}  // namespace

// Assembles the whole level under one root and hands each part to the LevelController as it is
// made. The tracks, hub, outposts and fence come from the layout, the carts and shop mostly from
// the tuning. The interface comes last because the shop panel needs the canvas it creates.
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
    // The hub's own world canvas: its store above it, the production bar (or "Full") below.
    engine::ui::Canvas* hubCanvas =
        BattleUi::WorldCanvas("HubCanvas", hub->transform(), {200, 180}, Vector3(),
                              kWorldCanvasUnits, kCounterCanvasOrder);
    hubComp->canvas = hubCanvas;
    RectTransform* countTag = BattleUi::Rect("Count", hubCanvas->transform(), {0, 72}, {120, 44});
    BattleUi::Panel(countTag, "ui_panel", Color(0.1f, 0.12f, 0.16f, 0.8f))->raycastTarget = false;
    hubComp->essenceAvailability.fillText =
        BattleUi::Label(BattleUi::Rect("Text", countTag, {0, 0}, {120, 44}), "0", 32,
                        Color::FromBytes(225, 190, 255), true);
    hubComp->essenceAvailability.availabilityVisualType =
        EssenceAvailability::AvailabilityVisualType::AVAILABLE_BY_CAPACITY;
    RectTransform* producing =
        BattleUi::Rect("Producing", hubCanvas->transform(), {0, -66}, {96, 14});
    BattleUi::Panel(producing, "ui_bar", Color(0, 0, 0, 0.55f))->raycastTarget = false;
    engine::ui::Image* fill = BattleUi::Panel(BattleUi::Rect("Fill", producing, {0, 0}, {96, 14}),
                                              "white", Color::FromBytes(129, 212, 250));
    // The bar is filled sideways by amount and not resized, and it starts empty at 0 over its dark
    // backing.
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    hubComp->fillImage = fill;
    hubComp->productionVisualObj = producing->gameObject();
    RectTransform* full = BattleUi::Rect("Full", hubCanvas->transform(), {0, -66}, {120, 36});
    BattleUi::Label(full, "Full", 28, Color::white(), true);
    // The text has the same place as the production bar, (0, -66), so only one of them should show
    // at a time. It starts hidden and the bar visible.
    full->gameObject()->SetActive(false);
    hubComp->fullTextObj = full->gameObject();
    level->essenceHub = hubComp;

    GameObject* outposts = Child(go, "Outposts");
    level->outpostHolderT = outposts->transform();
    for (size_t i = 0; i < layout.outposts.size(); ++i) {
      const OutpostLayout& o = layout.outposts[i];
      // Outposts are made right away, not kept as templates. Each gets a template of its own,
      // since the bought state differs from one layout entry to the next.
      GameObject* post =
          engine::Instantiate(OutpostTemplate(tuning, o.purchased), outposts->transform());
      post->SetName("Outpost" + std::to_string(i));
      // The layout position is local to the holder, so it is set after the outpost has been put
      // under it.
      post->transform()->SetLocalPosition(Vector3(o.position.x, o.position.y, 0));
    }

    FightTemplates::BuildFence(go, layout);

    GameObject* carts = Child(go, "Carts");
    auto* fleet = carts->AddComponent<CartController>();
    // No cart exists yet at this point; the controller gets the template and the object that is to
    // hold the carts.
    fleet->cartTemplate = CartTemplate(tuning);
    fleet->cartHolderT = carts->transform();
    fleet->shopViewCartPosRange = layout.parkingRange;
    level->cartController = fleet;

    GameObject* shop = Child(go, "Shop");
    auto* shopComp = shop->AddComponent<InGameShop>();
    // Only runs that nobody plays close the shop by themselves.
    shopComp->autoCloseAfter =
        InGameShop::ClosesByItselfForNoInputRuns() ? tuning.shopAutoCloseSeconds : -1;
    shopComp->autoUnitKinds = tuning.watchUnitKinds;
    // Unlike the battle tuning, which was captured with the template, the shop's tuning is fetched
    // each time a level is built.
    shopComp->tuning = LoadShippedShopTuning();
    level->inGameShop = shopComp;
    Child(go, "Skills")->AddComponent<SkillController>();

    // Must run before the shop panel is built, because it sets level->canvas, which the next call
    // uses.
    BuildLevelUi(go, *level);
    // Under the level's own popups, so a remove or swap confirmation covers the cards.
    ShopUi::BuildShopPanel(*shopComp, level->canvas->transform());
    // Siblings on a canvas are drawn in order, later ones on top. The panel was added last, so it
    // is moved to the front of the list to end up beneath the popups.
    shopComp->panelBgT->SetAsFirstSibling();
  });
}

// Writes a normal and an elite template into each record in place, which is why the loop takes
// references; with copies the game's own data would stay unfilled. Records added afterwards need
// another call.
void FillTroopTemplates(GameManager& gm) {
  for (TroopDataSO& data : gm.allHeroData) {
    data.troopTemplate = TroopTemplate(data.troopType, false);
    data.eliteTroopTemplate = TroopTemplate(data.troopType, true);
  }
}

}  // namespace LevelBuilder
