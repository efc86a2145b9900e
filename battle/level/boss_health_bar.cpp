// The level root's boss health bar: it pops in when a boss is made, follows the boss's hits
// and pops out a second after the killing hit.
#include <cmath>

#include "battle/enemies/enemy.h"
#include "battle/level/level_controller.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

namespace Tween = engine::Tween;

namespace {
std::string Whole(float v) {
  return std::to_string(static_cast<long long>(std::trunc(v)));
}
}  // namespace

void LevelController::ShowEnemyBossHealthBar(Enemy* boss) {
  if (!boss) return;
  if (boss_) boss_->OnGetDamage.Remove(bossSub_);
  boss_ = boss;
  bossSub_ = boss->OnGetDamage.Add(
      [this](Enemy* e, float dmg) { OnBossEnemyGetDamage(e, dmg); }, lifeFlag());
  if (!bossEnemyHealthBar) return;
  engine::Transform* bar = bossEnemyHealthBar->transform();
  Tween::Kill(bar);
  bossEnemyHealthBar->gameObject()->SetActive(true);
  bar->SetLocalScale(engine::Vector3(0, 0, 0));
  Tween::Scale(bar, 1, 0.4f).SetEase(engine::Ease::OutBack);
  bossEnemyHealthBar->SetValue(1);
  if (bossEnemyLifeTxt) bossEnemyLifeTxt->SetText("");
  engine::Ref<Enemy> ref(boss);
  engine::Ref<engine::ui::Text> text = bossEnemyLifeTxt;
  Invoke(
      "BossLifeText", 1.2f,
      [ref, text] {
        // Health appears once the boss has come in (its health is 0 while it appears).
        if (ref && text && ref->MaxHealth() > 0)
          text->SetText(Whole(ref->Health()) + "/" + Whole(ref->MaxHealth()));
      },
      engine::Clock::Real);
}

void LevelController::OnBossEnemyGetDamage(Enemy* enemy, float /*dmg*/) {
  if (!enemy || !bossEnemyHealthBar) return;
  const float max = enemy->MaxHealth();
  bossEnemyHealthBar->SetValue(max > 0 ? enemy->Health() / max : 0);
  if (bossEnemyLifeTxt) bossEnemyLifeTxt->SetText(Whole(enemy->Health()) + "/" + Whole(max));
  if (enemy->Health() > 0) return;
  enemy->OnGetDamage.Remove(bossSub_);
  boss_.reset();
  engine::Transform* bar = bossEnemyHealthBar->transform();
  engine::Ref<engine::GameObject> obj(bossEnemyHealthBar->gameObject());
  Tween::Scale(bar, 0, 0.4f)
      .SetEase(engine::Ease::InBack)
      .SetDelay(1.0f)
      .OnComplete([obj] {
        if (obj) obj->SetActive(false);
      });
}
