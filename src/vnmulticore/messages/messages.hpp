// The messages of the data model: those of `wz0::messages`. Raise one with
// `wz::zero::reportException`, and catch it as `foundation::core::except::Exception<Message>`. The
// binding also raises the host's `key_InvalidHandle`, with `jxErrMsgId`.
//
// An exception points at the code of the library that threw it, and may be kept after this one is
// unloaded. So this library throws nothing itself: the host's libraries declare each message and
// throw it.
#pragma once

#include "platform/modeling/errors.hpp"
#include "platform/modeling/messages.hpp"
