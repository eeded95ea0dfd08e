#pragma once

// Everything a view needs to animate:
//
//     KRTScaleTweener::GetPooledTween(Vector3(0), Vector3(1), transform(), {0.3f, 0, TweenEasing::BackOut})->Start();
//
//     auto sequence = KRTTweenSequencer::Create();
//     sequence->AddTweener(KRTCanvasGroupAlphaTweener::GetPooledTween(1, 0, group, {.duration = 0.2f, .delay = 1}));
//     sequence->AddTweener(KRTGenericTweener::CreateDelay(0.5f, Bind(this, &View::Burst)));
//     sequence->onSequenceCompleted += Bind(this, &View::OnFaded);
//     sequence->StartSequence();
//
// Bind every callback that captures `this`. Let none capture the `shared_ptr` of its own tweener or sequence, or of
// whatever holds that: bind to the holder instead.

#include "ui/tween/KRTEngineAnimationTweener.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/tween/KRTTweenTracker.h"
#include "ui/tween/KRTValueTweeners.h"
