/*
 * Builds the objects of the two unlock popups in code and wires them to their components.
 * BuildUnlockShowcases loads the content, then makes the troop showcase before the feature
 * showcase, because the second is handed a pointer to the first. Both go through BuildStage, which
 * creates the common frame, lock, particles and OK button and fills the ShowcasePopup fields; each
 * builder then adds its own picture and title. Nothing is revealed here: the code only prepares
 * the parts that the popups work with later.
 */
#include "menu/showcase/unlock_showcases.h"

#include "core/game_manager.h"
#include "core/ui/flyobject_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/base/application.h"
#include "engine/render/sprite_library.h"
#include "menu/showcase/feature_showcase_popup.h"
#include "menu/showcase/new_troop_unlocked_popup.h"

using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

const Color kBanner = Color::FromBytes(94, 53, 177);
const Color kOk = Color::FromBytes(102, 187, 106);
const Color kInk = Color::FromBytes(38, 50, 56);
// The fourth byte is the alpha: 150 of 255 leaves the rays about 59 % opaque.
const Color kRays = Color::FromBytes(255, 245, 157, 150);
const Color kSilhouette = Color(0.1f, 0.1f, 0.16f, 1);
// Shared by the darkened picture, the troop pictures and the feature picture, so a revealed
// picture fills the same square as its silhouette.
constexpr Vector2 kPicture{520, 520};

// Adds a particle component to the given rectangle's object. The looping kind is slow and
// long-lived for the glow behind the picture (speed 60 to 160); the other kind is a fast burst
// (350 to 800) that leaves rate and lifetime at the component's defaults.
engine::UiParticles* Sparks(RectTransform* at, Color color, bool looping) {
  auto* particles = at->gameObject()->AddComponent<engine::UiParticles>();
  particles->color = color;
  particles->looping = looping;
  if (looping) {
    particles->rateOverTime = 18;
    particles->speedMin = 60;
    particles->speedMax = 160;
    particles->lifetimeMin = 1.2f;
    particles->lifetimeMax = 2;
    particles->sizeMin = 18;
    particles->sizeMax = 36;
  } else {
    particles->speedMin = 350;
    particles->speedMax = 800;
    particles->sizeMin = 24;
    particles->sizeMax = 48;
  }
  return particles;
}

// The parts both showcases share: the full-screen frame, the glow and sparks behind the picture,
// the top bar, the lock over the darkened picture and OK.
struct Stage {
  PopupFrame frame;
  RectTransform* pictureArea = nullptr;
};

// `make` adds the concrete popup to the frame's root and returns it as the base class, so the
// shared fields can be filled without knowing which showcase is being built. It is a plain
// function pointer, so the lambdas passed in cannot capture anything.
Stage BuildStage(engine::Transform* canvas, const std::string& name,
                 ShowcasePopup* (*make)(engine::GameObject*)) {
  Stage stage;
  stage.frame = BuildPopupFrame(canvas, name, {1080, 1920});
  // The panel's own image is made fully transparent, so that only the dark background and the
  // parts added below are seen.
  stage.frame.panelImage->SetColor(Color(0, 0, 0, 0));
  ShowcasePopup* popup = make(stage.frame.root);
  popup->SetPopupParts(stage.frame.darkBg, stage.frame.bg, stage.frame.canvasGroup);
  RectTransform* panel = stage.frame.bg;

  // The glow, the picture area and the unlock burst all use the offset {0, 80}, as do the pictures
  // added by the two builders. Move them together, or the reveal is no longer centred on its glow.
  RectTransform* glow = MakeAnchoredRect("BgParticle", panel, {0, 80}, {900, 900});
  MakePicture(glow, "showcase_rays", kRays);
  popup->bgParticle = Sparks(glow, Color::FromBytes(255, 236, 179), true);
  stage.pictureArea = MakeAnchoredRect("PictureArea", panel, {0, 80}, kPicture);
  popup->lockedImage = MakePicture(MakeAnchoredRect("Locked", stage.pictureArea, {0, 0}, kPicture),
                                   "white", kSilhouette);
  popup->lockedImage->preserveAspect = true;
  popup->lockedIcon =
      MakePicture(MakeAnchoredRect("LockIcon", stage.pictureArea, {0, -20}, {220, 220}),
                  "icon_lock", Color::white());
  popup->unlockedParticle =
      Sparks(MakeAnchoredRect("UnlockedParticle", panel, {0, 80}, {10, 10}), Color::white(), false);
  popup->flyObjectParticle = Sparks(MakeAnchoredRect("FlyObjectParticle", panel, {0, 0}, {10, 10}),
                                    Color::FromBytes(255, 235, 4), false);

  RectTransform* bar = MakeAnchoredRect("TopBar", panel, {0, 560}, {960, 180});
  MakePicture(bar, "ui_panel", kBanner, true);
  popup->topBar = bar;

  RectTransform* ok = MakeAnchoredRect("OkButton", panel, {0, -560}, {420, 150});
  Image* okImage = MakePicture(ok, "ui_button", kOk, true);
  // The button's graphic has to accept raycasts for presses on it to reach OK.
  okImage->raycastTarget = true;
  popup->okButton = ok->gameObject()->AddComponent<engine::ui::Button>();
  popup->okButton->targetGraphic = okImage;
  MakeLabel(MakeAnchoredRect("Label", ok, {0, 0}, {420, 150}), "OK", 76, kInk);
  // OnCloseClicked is not virtual, so both showcases run the same OK handling from the base class.
  popup->okButton->onClick.AddPersistentListener(popup, &ShowcasePopup::OnCloseClicked);
  return stage;
}

// The text starts empty. Rich text must be on because TitleText wraps the name in a colour tag,
// which would otherwise be shown as literal characters.
engine::ui::Text* Title(RectTransform* rect) {
  engine::ui::Text* text = MakeLabel(rect, "", 78, Color::white());
  text->SetRichText(true);
  return text;
}

NewTroopUnlockedPopup* BuildTroopShowcase(engine::Transform* canvas,
                                          const std::string& targetName) {
  Stage stage = BuildStage(canvas, "NewTroopUnlockedPopup", [](engine::GameObject* go) {
    return static_cast<ShowcasePopup*>(go->AddComponent<NewTroopUnlockedPopup>());
  });
  // Stage does not carry the popup, so the concrete type is fetched again from the root it was
  // added to.
  auto* popup = stage.frame.root->GetComponent<NewTroopUnlockedPopup>();
  // The overlay keeps the menu dark under the picture until the icon has landed.
  popup->bgOverlay = stage.frame.darkBg;
  popup->troopImageHolder = MakeAnchoredRect("TroopImages", stage.frame.bg, {0, 80}, kPicture);
  // Without a GameManager the popup is still built, only with no troop pictures.
  if (GameManager* gm = GameManager::GetInstance()) {
    for (const TroopDataSO& troop : gm->AllHeroData()) {
      const int id = troop.TroopId();
      // The id becomes an index into troopImages. A negative one would turn into a huge size after
      // the cast, and the upper bound keeps the list at 4097 slots or fewer.
      if (id < 0 || id > 4096) continue;
      // The list grows to fit each id: ids 0 and 3 give four slots, with 1 and 2 left without a
      // picture. Readers must expect such gaps.
      if (popup->troopImages.size() <= static_cast<size_t>(id)) popup->troopImages.resize(id + 1);
      RectTransform* rect = MakeAnchoredRect("Troop" + std::to_string(id),
                                             popup->troopImageHolder.get(), {0, 0}, kPicture);
      MakePicture(rect, troop.TroopImg(false), Color::white())->preserveAspect = true;
      // The pictures all lie on the same spot, so each starts inactive.
      rect->gameObject()->SetActive(false);
      popup->troopImages[id] = rect->gameObject();
    }
  }
  // This title is a child of the panel at the bar's position, not of the bar itself, so moving or
  // scaling the bar does not carry it along. The feature title below is a child of the bar.
  popup->troopName = Title(MakeAnchoredRect("TroopName", stage.frame.bg, {0, 560}, {920, 150}));
  popup->deckTargetName = targetName;
  return popup;
}

FeatureShowcasePopup* BuildFeatureShowcase(engine::Transform* canvas,
                                           const std::vector<FeatureShowcaseData>& features) {
  Stage stage = BuildStage(canvas, "FeatureShowcasePopup", [](engine::GameObject* go) {
    return static_cast<ShowcasePopup*>(go->AddComponent<FeatureShowcasePopup>());
  });
  auto* popup = stage.frame.root->GetComponent<FeatureShowcasePopup>();
  RectTransform* picture = MakeAnchoredRect("FeatureImage", stage.frame.bg, {0, 80}, kPicture);
  // Plain white stands in until an entry's own sprite is set.
  popup->featureImage = MakePicture(picture, "white", Color::white());
  popup->featureImage->preserveAspect = true;
  popup->featureName =
      Title(MakeAnchoredRect("FeatureName", popup->topBar.get(), {0, 0}, {920, 150}));
  popup->featureShowcaseData = features;
  return popup;
}

}  // namespace

UnlockShowcases BuildUnlockShowcases(engine::Transform* canvas, MainMenuUiController*) {
  ShowcaseContent content =
      LoadShowcaseContent(engine::Application::contentPath() + "/menu/showcases.json");
  UnlockShowcases built;
  built.troops = BuildTroopShowcase(canvas, content.troopFlyTargetName);
  built.features = BuildFeatureShowcase(canvas, content.features);
  // Needs the troop popup to exist already, hence the build order above.
  built.features->newTroopUnlockedPopup = built.troops;
  // The icons fly above both showcases.
  if (!FlyobjectManager::GetInstance()) BuildFlyobjectManager(canvas);
  return built;
}
