#pragma once
// The one lifecycle order of the engine. Everything else follows from these rules.
//
// Component hooks (all optional, called by the engine only):
//   Awake      once, when the component first sits on an object that is active in the
//              hierarchy: at once when added to an active object, else on first activation.
//              While a scene or a template is being built, every Awake of the new objects
//              waits until the whole tree exists and then runs in creation (authored) order.
//   OnEnable   right after Awake, and whenever the component becomes active and enabled again.
//   Start      once, at the start of the first frame in which the component is active and
//              enabled, before its first Update.
//   Update     every frame, while active and enabled.
//   LateUpdate every frame after all Updates, routines and tweens.
//   OnDisable  when the component stops being active and enabled, and before OnDestroy.
//   OnDestroy  once, at the end of the frame of Destroy (only for components that had Awake).
//
// One frame (World::Step):
//   1. time advances (game and real clocks)
//   2. systems: frame start (input)
//   3. pending Starts, in creation order
//   4. Updates
//   5. routines and delayed calls that are due
//   6. systems: update (tweens, physics contacts)
//   7. LateUpdates
//   8. systems: late update (layout rebuilds)
//   9. end-of-frame routines
//  10. destruction: OnDisable, OnDestroy and free of everything destroyed this frame
//  11. a pending scene load: the old scene's objects are destroyed, then all creation hooks of
//      the new scene in authored order, then the scene-loaded notice; Starts come next frame
//  12. systems: render (draw, screenshots)
//  13. systems: frame end (the changed saved records are written)
//
// Destroy marks an object dead at once: its handles read null, it leaves lookups and its
// parent's children; routines, delayed calls and tweens it owns stop. Objects and components
// added during a pass take part from the next pass.
