/*
 * Supplies the class implementation for the abstract audio base, whose templated Transfer forwards
 * to Behaviour and adds no stored fields of its own.
 */
#include "Runtime/Audio/Sources/AudioBehaviour.h"

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioBehaviour)
