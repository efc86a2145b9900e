/*
 * Builds the fight's objects in code. The template functions return prefabs whose builder lambdas
 * add the components, create the child objects and wire both into the fields of the troop or
 * enemy. Shots and effects are made first as prefabs of their own and captured by value, so a
 * troop or enemy template carries what it fires. BuildFence and BuildBossBar work differently:
 * they create their objects at once under a given parent and hand the references to the
 * LevelController. A troop's look comes from a table indexed by its kind, an enemy's from its data
 * record.
 */
#include "battle/level/fight_templates.h"

#include <array>
#include <memory>

#include "battle/enemies/enemy.h"
#include "battle/enemies/fence.h"
#include "battle/level/level_controller.h"
#include "battle/level/template_parts.h"
#include "battle/supply/build_track.h"
#include "battle/troops/troop.h"
#include "battle/troops/weapon_projectile.h"
#include "battle/ui/ui_parts.h"
#include "battle/waves/enemy_spawner.h"
#include "core/game_manager.h"
#include "core/pool/disposable_particles.h"
#include "core/statics/statics.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/slider.h"
#include "toolkit/tools/spline_container_component.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace FightTemplates {
namespace {

using TemplateParts::Child;
using TemplateParts::KindName;
using TemplateParts::Sprite;

// A one-off burst of particles that hands itself back to the pool.
engine::Prefab BurstEffect(const std::string& name, Color color, int count, float speed, float size,
                           float life, bool returnsItself) {
  // The lambda captures by value, so the builder does not depend on this call's arguments still
  // being alive.
  return engine::Prefab(name, [=](GameObject& go) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->looping = false;
    // returnsItself decides both ends of the effect's life: with true it plays on awake and gets
    // the component that returns it; with false it does neither, and whoever holds the effect has
    // to start it.
    ps->playOnAwake = returnsItself;
    ps->duration = life;
    ps->rateOverTime = 0;
    // With a rate of 0, this single burst at time 0 is the only source of particles.
    ps->bursts = {{0, count}};
    ps->shapeRadius = 0.04f;
    // Speed, size and lifetime are spread below the given maximum. A troop hit with speed 1.6,
    // size 0.07 and life 0.35 gets speeds from 0.64 to 1.6, sizes from 0.035 to 0.07 and lifetimes
    // from 0.175 to 0.35.
    ps->startSpeedMin = speed * 0.4f;
    ps->startSpeedMax = speed;
    ps->startSizeMin = size * 0.5f;
    ps->startSizeMax = size;
    ps->startLifetimeMin = life * 0.5f;
    ps->startLifetimeMax = life;
    ps->startColor = color;
    ps->colorOverLifetime = true;
    // Order 42, which puts bursts above the shots at 40 and their trails at 39.
    ps->sortingOrder = kProjectileOrder + 2;
    if (returnsItself) go.AddComponent<DisposableParticles>()->particle = ps;
  });
}

// ---- troops ----

struct TroopLook {
  std::string projectileSprite;
  // World size for a normal troop; ProjectileTemplate multiplies it by 1.35 for an elite.
  float projectileSize;
  Color color;  // trail, hit and muzzle colour
  bool trail;   // a streak behind the shot
  bool spin;    // the shot turns as it flies
  bool gun;     // a barrel that turns to the target before each shot
  bool sword;   // a blade that swings with each shot
  // Copied to Troop::speed by TroopTemplate.
  float speed;
};

const TroopLook& LookOf(UNIT_TYPE kind) {
  // Rows are found by position, so their order must follow the numeric values of UNIT_TYPE. A new
  // kind needs a row here, a larger array size and a larger bound in the check below.
  static const std::array<TroopLook, 12> looks = {{
      {"circle_small", 0.07f, Color::FromBytes(255, 235, 59), true, false, true, false,
       7},  // MILITARY
      {"proj_star", 0.16f, Color::FromBytes(176, 190, 197), false, true, false, true, 6},  // NINJA
      {"proj_fire", 0.2f, Color::FromBytes(255, 112, 67), true, false, false, false,
       4.5f},  // FIRE_WIZARD
      {"proj_feather", 0.17f, Color::FromBytes(161, 136, 127), true, false, false, false,
       7.5f},  // ARCHER
      {"circle_small", 0.09f, Color::FromBytes(0, 229, 255), true, false, true, false,
       8},  // SPACE_BOY
      {"proj_shell", 0.17f, Color::FromBytes(129, 199, 132), false, true, false, true,
       5},  // NINJA_TURTLE
      {"proj_nut", 0.18f, Color::FromBytes(141, 110, 99), false, true, false, false,
       4.5f},  // WOOD_BOY
      {"proj_bat", 0.18f, Color::FromBytes(123, 31, 162), true, false, false, true,
       5.5f},  // VARGOTH
      {"proj_poison", 0.14f, Color::FromBytes(171, 71, 188), true, false, false, false,
       5},  // DEVIL_BOY
      {"proj_snow", 0.17f, Color::FromBytes(129, 212, 250), true, true, false, false,
       5},  // ICE_WIZARD
      {"proj_flask", 0.16f, Color::FromBytes(118, 255, 3), false, true, true, false,
       5},  // SCIENTIST
      {"proj_spear", 0.22f, Color::FromBytes(255, 179, 0), true, false, false, false,
       6.5f},  // SPEAR_THROWER
  }};
  int i = static_cast<int>(kind);
  // A kind outside 0 to 11 gets row 0, the MILITARY look, instead of reading past the table.
  return looks[static_cast<size_t>(i >= 0 && i < 12 ? i : 0)];
}

engine::Prefab ProjectileTemplate(UNIT_TYPE kind, bool elite) {
  const TroopLook look = LookOf(kind);
  // Enlarges the picture and the trail; the collider radius below is 0.06 for normal and elite
  // shots alike.
  const float scale = elite ? 1.35f : 1.0f;
  return engine::Prefab(
      std::string("Shot_") + KindName(kind) + (elite ? "_Elite" : ""),
      [look, scale](GameObject& go) {
        auto* p = go.AddComponent<WeaponProjectile>();
        auto* col = go.AddComponent<engine::CircleCollider2D>();
        col->SetRadius(0.06f);
        col->SetIsTrigger(true);
        GameObject* pic = Child(go, "Picture");
        // The plain circle takes the kind's colour, while the other pictures are drawn with white
        // and so keep their own colours.
        Sprite(*pic, look.projectileSprite, look.projectileSize * scale, kProjectileOrder,
               look.projectileSprite == "circle_small" ? look.color : Color::white());
        if (look.trail) {
          auto* trail = go.AddComponent<engine::TrailRenderer>();
          trail->time = 0.18f;
          // The trail starts at 60% of the shot's size and narrows to nothing: 0.042 for a size of
          // 0.07, or about 0.057 when elite.
          trail->startWidth = look.projectileSize * 0.6f * scale;
          trail->endWidth = 0;
          trail->startColor = look.color.WithAlpha(0.8f);
          trail->endColor = look.color.WithAlpha(0);
          trail->sortingOrder = kProjectileOrder - 1;
          p->trail = trail;
        }
      });
}

// Makes a two-state controller: Idle, which has no tracks, and a 0.2 second Fire started by the
// "Fire" trigger. With swing the clip turns the object, otherwise it squashes it. Both forms end
// in the rest pose (angle 0 or scale 1), which matters because Idle sets nothing itself. Each call
// builds a new controller.
std::shared_ptr<const engine::AnimatorController> RecoilController(const std::string& path,
                                                                   bool swing) {
  auto idle = std::make_shared<engine::AnimationClip>();
  idle->name = "Idle";
  idle->length = 1;
  idle->loop = true;
  auto fire = std::make_shared<engine::AnimationClip>();
  fire->name = "Fire";
  fire->length = 0.2f;
  engine::AnimationTrack t;
  t.path = path;
  if (swing) {
    t.property = engine::AnimatedProperty::RotationZ;
    // The blade starts drawn back at 40 degrees, sweeps to -70 within 0.08 seconds, then settles
    // at 0 by the end of the clip.
    t.keys = {{0, {40, 0, 0, 0}, {}}, {0.08f, {-70, 0, 0, 0}, {}}, {0.2f, {0, 0, 0, 0}, {}}};
  } else {
    t.property = engine::AnimatedProperty::LocalScale;
    // The body is widest and flattest at 0.06 seconds, 1.18 by 0.86, and is back to its full scale
    // at 0.2.
    t.keys = {{0, {1, 1, 1, 0}, {}}, {0.06f, {1.18f, 0.86f, 1, 0}, {}}, {0.2f, {1, 1, 1, 0}, {}}};
  }
  fire->tracks.push_back(t);
  auto c = std::make_shared<engine::AnimatorController>();
  c->parameters = {{"Fire", engine::AnimatorParameterType::Trigger, 0}};
  c->states = {{"Idle", idle, 1}, {"Fire", fire, 1}};
  engine::AnimatorTransition toFire;
  // No from state is set, so this transition is not tied to Idle.
  toFire.to = "Fire";
  toFire.conditions = {{"Fire", engine::ConditionMode::If, 0}};
  engine::AnimatorTransition back;
  back.from = "Fire";
  back.to = "Idle";
  // The way back has no condition and goes by exit time alone, so no code has to end the shot.
  back.hasExitTime = true;
  back.exitTime = 1;
  c->transitions = {toFire, back};
  return c;
}

// ---- enemies ----

std::shared_ptr<const engine::AnimatorController> EnemyController() {
  // Built on the first call and then shared by all enemy templates, so a change to a clip here
  // affects every enemy kind.
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    using engine::AnimatedProperty;
    using engine::AnimationClip;
    auto idle = std::make_shared<AnimationClip>(AnimationClip{"Idle", 1, true, {}});
    // Walking bobs and tilts from side to side; an attack lunges.
    auto walk = std::make_shared<AnimationClip>(AnimationClip{
        "Walk",
        0.5f,
        true,
        {{"",
          AnimatedProperty::LocalPosition,
          {{0, {0, 0, 0, 0}, {}}, {0.25f, {0, 0.035f, 0, 0}, {}}, {0.5f, {0, 0, 0, 0}, {}}}},
         {"",
          AnimatedProperty::RotationZ,
          {{0, {-6, 0, 0, 0}, {}}, {0.25f, {6, 0, 0, 0}, {}}, {0.5f, {-6, 0, 0, 0}, {}}}}}});
    // The clip is marked as looping, but the unconditional exit transition below leads out of it.
    auto attack = std::make_shared<AnimationClip>(AnimationClip{
        "Attack",
        0.3f,
        true,
        {{"",
          AnimatedProperty::LocalScale,
          {{0, {1, 1, 1, 0}, {}}, {0.12f, {1.25f, 0.8f, 1, 0}, {}}, {0.3f, {1, 1, 1, 0}, {}}}}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Move", engine::AnimatorParameterType::Bool, 0},
                     {"Fire", engine::AnimatorParameterType::Trigger, 0}};
    c->states = {{"Idle", idle, 1}, {"Walk", walk, 1}, {"Attack", attack, 1}};
    // The empty from state lets an attack begin without passing through Idle first.
    engine::AnimatorTransition toAttack{"", "Attack", {{"Fire", engine::ConditionMode::If, 0}}};
    engine::AnimatorTransition toWalk{"Idle", "Walk", {{"Move", engine::ConditionMode::If, 0}}};
    engine::AnimatorTransition toIdle{"Walk", "Idle", {{"Move", engine::ConditionMode::IfNot, 0}}};
    // An attack ends in Idle, not Walk; if Move is still set, toWalk then takes the enemy back to
    // walking.
    engine::AnimatorTransition back{"Attack", "Idle", {}, true, 1, 0};
    c->transitions = {toAttack, toWalk, toIdle, back};
    return c;
  }();
  return controller;
}

}  // namespace

// The shot, hit and muzzle prefabs are made once per template and captured by the troop's builder.
// Hits take the kind's colour, with 14 particles for an elite and 9 otherwise; the muzzle flash is
// the same yellow for all kinds.
engine::Prefab TroopTemplate(UNIT_TYPE kind, bool elite, const std::string& sprite, int order) {
  const TroopLook look = LookOf(kind);
  engine::Prefab shot = ProjectileTemplate(kind, elite);
  engine::Prefab hit = BurstEffect(std::string("Hit_") + KindName(kind), look.color, elite ? 14 : 9,
                                   1.6f, 0.07f, 0.35f, true);
  engine::Prefab flash = BurstEffect(std::string("Muzzle_") + KindName(kind),
                                     Color::FromBytes(255, 241, 118), 5, 0.9f, 0.05f, 0.15f, true);
  return engine::Prefab(elite ? "EliteTroop" : "Troop", [=](GameObject& go) {
    auto* troop = go.AddComponent<Troop>();
    troop->troopType = kind;
    troop->isElite = elite;
    troop->speed = look.speed;
    troop->willProjectileRotate = look.spin;
    troop->projectileObjT = shot;
    troop->projectileHitPs = hit;
    troop->muzzleFlash = flash;
    // The recoil animator sits on Body and the sprite on a child of it, so the animation scales
    // Body and leaves the Picture's own transform alone.
    GameObject* body = Child(go, "Body");
    GameObject* pic = Child(*body, "Picture");
    Sprite(*pic, sprite, elite ? 0.34f : 0.2f, order);
    auto* anim = body->AddComponent<engine::Animator>();
    anim->SetController(RecoilController("", false));
    troop->animator = anim;
    // Half of the picture size used above (0.34 and 0.2). The gun, muzzle and sword offsets are
    // multiples of it, so they grow with an elite.
    const float reach = elite ? 0.17f : 0.1f;
    if (look.gun) {
      GameObject* gun = Child(go, "Gun");
      // The gun is laid out along its local negative x axis. For a normal troop the barrel is
      // centred at -0.08 and scaled to 0.11, so it ends near -0.135, and the muzzle at -0.14 lies
      // just past its tip.
      GameObject* barrel = Child(*gun, "Barrel", Vector3(-reach * 0.8f, 0, 0));
      auto* sr = Sprite(*barrel, "white", 1, order + 1, Color::FromBytes(55, 71, 79));
      barrel->transform()->SetLocalScale(Vector3(reach * 1.1f, reach * 0.28f, 1));
      (void)sr;
      // A child of the gun, so the point shots start from turns along with the barrel.
      GameObject* muzzle = Child(*gun, "Muzzle", Vector3(-reach * 1.4f, 0, 0));
      troop->gunObjectT = gun->transform();
      troop->pojectileStartingPosT = muzzle->transform();
      // Turning the negative x axis by -90 degrees makes the barrel point straight up at the
      // start.
      gun->transform()->SetLocalEulerAngles(Vector3(0, 0, -90));
    } else {
      // Without a gun the starting point is fixed above the centre, at 0.06 for a normal troop and
      // 0.102 for an elite.
      GameObject* muzzle = Child(go, "Muzzle", Vector3(0, reach * 0.6f, 0));
      troop->pojectileStartingPosT = muzzle->transform();
    }
    if (look.sword) {
      // The holder carries the sideways offset and the blade rotates inside it, so the swing
      // animation only has to drive the blade's angle.
      GameObject* holder = Child(go, "Sword", Vector3(reach * 0.9f, 0, 0));
      GameObject* blade = Child(*holder, "Blade");
      Sprite(*blade, "proj_blade", elite ? 0.2f : 0.13f, order + 1);
      auto* swing = blade->AddComponent<engine::Animator>();
      swing->SetController(RecoilController("", true));
      troop->swordAnimator = swing;
    }
  });
}

// Makes a template from one data record, which the builder copies, so later changes to the
// caller's record do not reach it. The sprite name also names the template; without a sprite, the
// type number is used.
engine::Prefab EnemyTemplate(const EnemyDataSO& data) {
  const std::string name =
      "Enemy_" + (data.sprite.empty() ? std::to_string(int(data.enemyType)) : data.sprite);
  // Passing false means the burst neither plays on awake nor returns itself; it is handed to the
  // enemy as appearingPs. Kinds without the effect get an empty prefab.
  engine::Prefab appear = data.appearEffect ? BurstEffect(name + "_Appear", data.effectColor, 16,
                                                          1.2f, 0.09f, 0.6f, false)
                                            : engine::Prefab();
  engine::Prefab thrown, thrownHit;
  // The thrown object is only a picture, with no collider or script of its own, unlike a troop's
  // shot. For kinds that do not throw, both prefabs stay empty.
  if (data.throwsProjectile) {
    const std::string sprite = data.projectileSprite;
    thrown = engine::Prefab(name + "_Throw", [sprite](GameObject& go) {
      GameObject* pic = Child(go, "Picture");
      Sprite(*pic, sprite, 0.15f, kProjectileOrder);
    });
    thrownHit = BurstEffect(name + "_ThrowHit", data.effectColor, 10, 1.0f, 0.08f, 0.4f, false);
  }
  return engine::Prefab(name, [data, appear, thrown, thrownHit](GameObject& go) {
    go.layer = EnemySpawner::EnemyLayer();
    // Points to the common base, so the setup after the branch serves plain and throwing enemies
    // alike.
    Enemy* e = nullptr;
    if (data.throwsProjectile) {
      auto* t = go.AddComponent<ProjectileThrowingEnemy>();
      t->projectileObjT = thrown;
      t->projectileHitPs = thrownHit;
      e = t;
    } else {
      e = go.AddComponent<Enemy>();
    }
    e->baseData = data;
    e->damageFlashColor = data.flashColor;
    e->appearingPs = appear;
    e->damageNumberTemplate.color = data.isBoss ? Color::FromBytes(255, 213, 79) : Color::white();
    e->damageNumberTemplate.size = data.isBoss ? 0.32f : 0.26f;
    e->damageNumberTemplate.rise = 0.45f;
    e->damageNumberTemplate.duration = 0.7f;
    auto* col = go.AddComponent<engine::CircleCollider2D>();
    // The circle spans 80% of the picture size: an enemy of size 0.5 gets a radius of 0.2.
    col->SetRadius(data.size * 0.4f);
    GameObject* shadow = Child(go, "Shadow", Vector3(0, -data.size * 0.42f, 0));
    Sprite(*shadow, "shadow", data.size * 0.8f, kEnemyOrder - 1, Color(0, 0, 0, 0.3f));
    // Flattens the shadow into an ellipse, 0.4 by 0.15 for a size of 0.5. It has to come after the
    // Sprite call so that this scale is the one that stays.
    shadow->transform()->SetLocalScale(Vector3(data.size * 0.8f, data.size * 0.3f, 1));
    // Three levels keep the movements apart: spriteT refers to the outer holder, the walk and
    // attack clips drive Body, and Picture holds the sprite. The walk clip writes Body's local
    // position, so an offset placed on Body itself would be overwritten.
    GameObject* holder = Child(go, "Sprite");
    GameObject* body = Child(*holder, "Body");
    GameObject* pic = Child(*body, "Picture");
    e->bodySpriteRenderer =
        Sprite(*pic, data.sprite, data.size, data.isBoss ? kEnemyOrder + 1 : kEnemyOrder);
    e->spriteT = holder->transform();
    // On the body itself: its clips need no path lookups each frame.
    auto* anim = body->AddComponent<engine::Animator>();
    anim->SetController(EnemyController());
    e->animator = anim;
    // The cast gives null for a plain Enemy, so only throwing kinds get a muzzle.
    if (auto* thrower = dynamic_cast<ProjectileThrowingEnemy*>(e)) {
      GameObject* muzzle = Child(go, "Muzzle", Vector3(0, data.size * 0.3f, 0));
      thrower->pojectileStartingPosT = muzzle->transform();
    }
  });
}

// Stores each template at the index of its enemy type. A type outside the array is skipped, and if
// two records share a type, the later one wins.
void FillEnemyTemplates(GameManager& gm, const std::vector<EnemyDataSO>& kinds) {
  for (const EnemyDataSO& d : kinds) {
    int i = static_cast<int>(d.enemyType);
    if (i >= 0 && i < GameManager::kEnemyKinds)
      gm.enemyTemplates[static_cast<size_t>(i)] = EnemyTemplate(d);
  }
}

namespace {

// A bar: a dark back and a fill driven by a slider (no handle, not draggable).
engine::ui::Slider* Bar(const std::string& name, engine::Transform* parent, Vector2 at,
                        Vector2 size, Color fill) {
  // The bar's own panel has alpha 0, so a bar or back placed beneath it shows through; the callers
  // add the dark back themselves.
  RectTransform* rt = BattleUi::Rect(name, parent, at, size);
  BattleUi::Panel(rt, "ui_bar", Color(0, 0, 0, 0.0f))->raycastTarget = false;
  RectTransform* area = BattleUi::Rect("FillArea", rt, {0, 0}, {0, 0});
  // Anchors from corner to corner with a size delta of 0 make the area fill its parent, so the
  // bar's size is set only on the outer rectangle. The fill below is stretched in the same way.
  area->SetAnchorMin({0, 0});
  area->SetAnchorMax({1, 1});
  area->SetSizeDelta({0, 0});
  RectTransform* f = BattleUi::Rect("Fill", area, {0, 0}, {0, 0});
  f->SetAnchorMin({0, 0});
  f->SetAnchorMax({1, 1});
  f->SetSizeDelta({0, 0});
  BattleUi::Panel(f, "ui_bar", fill)->raycastTarget = false;
  auto* slider = rt->gameObject()->AddComponent<engine::ui::Slider>();
  slider->fillRect = f;
  slider->SetInteractable(false);
  // Going by way of 0.999 makes the last call a real change of value and not a repeat of the 1
  // already set. The fill rectangle must be assigned before this.
  slider->SetValueWithoutNotify(1);
  slider->SetValue(0.999f);
  slider->SetValue(1);
  return slider;
}

}  // namespace

// Creates the fence at once under the level root. The outline spline and the four visible lines
// are separate objects computed from the same half width and height, so a change of shape has to
// reach both.
void BuildFence(GameObject& levelRoot, const LevelLayout& layout) {
  GameObject* go = Child(levelRoot, "Fence");
  auto* fence = go->AddComponent<Fence>();
  auto* level = levelRoot.GetComponent<LevelController>();
  if (level) level->fence = fence;
  // The outline: a rectangle about x = 0 from the layout's lower-left and upper-right corners.
  Vector2 lo{-2, -2.4f}, hi{2, 2.7f};
  // Expects the lower-left corner first and the upper-right second; with fewer than two points the
  // built-in rectangle stays.
  if (layout.fenceOutline.size() >= 2) {
    lo = layout.fenceOutline[0];
    hi = layout.fenceOutline[1];
  }
  // The wider side sets both, which keeps the fence centred on x = 0: corners at -1.5 and 2 give a
  // half width of 2 and a full width of 4.
  const float halfW = std::max(std::fabs(lo.x), std::fabs(hi.x));
  // The floor of 0.2 keeps the rectangle from collapsing or turning over when the corners are
  // level or swapped.
  const float height = std::max(hi.y - lo.y, 0.2f);
  GameObject* splineObj = Child(*go, "Outline");
  auto* holder = splineObj->AddComponent<Tools::SplineContainerComponent>();
  holder->container.spline().SetKnots(std::vector<engine::BezierKnot>(8));
  BuildTrack::LayRoundedRectangle(holder->container.spline(), 2 * halfW, height, 0.12f,
                                  {0, (lo.y + hi.y) / 2});
  fence->splineHolder = holder;

  const Color wood = Color::FromBytes(215, 160, 110);
  auto line = [&](const char* name, Vector3 a, Vector3 b, float width) {
    GameObject* l = Child(*go, name);
    auto* lr = l->AddComponent<engine::LineRenderer>();
    // The points are relative to the fence object, so the lines move along with it.
    lr->useWorldSpace = false;
    lr->SetWidth(width);
    lr->SetColor(wood);
    lr->sortingOrder = kFenceOrder;
    lr->SetPositions({a, b});
    // Only the flash colour is set here, under the key that Fence declares; the line's normal
    // colour is the wood tone above.
    lr->material()->SetColor(Fence::kFlashColorId, Color(1, 0.2f, 0.15f, 1));
    return lr;
  };
  // Measured from the middle, so that the minimum height spreads both ways: corners at y 1 and 1.1
  // give 0.95 and 1.15. The built-in corners give back -2.4 and 2.7.
  const float yLo = (lo.y + hi.y) / 2 - height / 2, yHi = yLo + height;
  fence->lineL = line("LineL", {-halfW, yLo, 0}, {-halfW, yHi, 0}, 0.07f);
  fence->lineR = line("LineR", {halfW, yLo, 0}, {halfW, yHi, 0}, 0.07f);
  fence->lineU = line("LineU", {-halfW, yHi, 0}, {halfW, yHi, 0}, 0.09f);
  fence->lineD = line("LineD", {-halfW, yLo, 0}, {halfW, yLo, 0}, 0.09f);
  // Posts along the top, where most attacks land.
  for (int i = 0; i <= 8; ++i) {
    // Nine posts span the full width, both ends included; with a half width of 2 they stand every
    // 0.5 from -2 to 2.
    GameObject* post =
        Child(*go, "Post" + std::to_string(i), Vector3(-halfW + 2 * halfW * i / 8.0f, yHi, 0));
    Sprite(*post, "circle_small", 0.09f, kFenceOrder + 1, Color::FromBytes(93, 64, 55));
  }

  // Bars and text under the fence.
  engine::ui::Canvas* canvas = BattleUi::WorldCanvas("FenceBars", go->transform(), {560, 70},
                                                     Vector3(0, yLo - 0.2f, 0), 200, 6);
  RectTransform* back = BattleUi::Rect("Back", canvas->transform(), {0, 0}, {560, 44});
  BattleUi::Panel(back, "ui_bar", Color(0.1f, 0.1f, 0.12f, 0.85f))->raycastTarget = false;
  // Both bars cover the same rectangle. The delayed one is made first so that the instant one lies
  // over it, and the yellow shows only where the red has already shrunk. In the opposite order the
  // yellow would hide each loss.
  fence->healthBarSlider_delayed =
      Bar("Delayed", canvas->transform(), {0, 0}, {548, 34}, Color::FromBytes(255, 241, 118));
  fence->healthBarSlider_instant =
      Bar("Instant", canvas->transform(), {0, 0}, {548, 34}, Color::FromBytes(229, 57, 53));
  RectTransform* icon = BattleUi::Rect("Icon", canvas->transform(), {-300, 0}, {60, 60});
  BattleUi::Panel(icon, "icon_fence", Color::white())->raycastTarget = false;
  fence->healthTxt = BattleUi::Label(BattleUi::Rect("Text", canvas->transform(), {0, 0}, {540, 40}),
                                     "", 30, Color::white(), true);
  fence->damageNumberTemplate.color = Color::FromBytes(255, 82, 82);
  fence->damageNumberTemplate.size = 0.26f;
  fence->damageNumberTemplate.rise = 0.5f;
}

// Puts the back, icon and text under the slider's object, because LevelController scales and
// switches that object alone when a boss comes or dies.
void BuildBossBar(engine::Transform* canvasRoot, LevelController& level) {
  RectTransform* holder = BattleUi::Rect("BossBar", canvasRoot, {0, -340}, {600, 90}, {0.5f, 1});
  RectTransform* back = BattleUi::Rect("Back", holder, {0, 0}, {600, 64});
  BattleUi::Panel(back, "ui_bar", Color(0.1f, 0.05f, 0.1f, 0.9f))->raycastTarget = false;
  engine::ui::Slider* bar =
      Bar("Health", holder, {0, 0}, {584, 50}, Color::FromBytes(171, 71, 188));
  // The slider is the bar: its object carries the back, the fill and the text.
  back->SetParent(bar->transform(), false);
  // First among the children, so the back is drawn behind the fill; left last, it would cover it.
  back->SetSiblingIndex(0);
  RectTransform* skull = BattleUi::Rect("Icon", bar->transform(), {-320, 0}, {84, 84});
  BattleUi::Panel(skull, "enemy_OtoBoss", Color::white())->raycastTarget = false;
  level.bossEnemyLifeTxt = BattleUi::Label(
      BattleUi::Rect("Text", bar->transform(), {0, 0}, {560, 46}), "", 34, Color::white(), true);
  // LevelController checks this reference before it uses the bar, and sets the value and life text
  // through the two references given here.
  level.bossEnemyHealthBar = bar;
}

}  // namespace FightTemplates
