// Quillon: the two self-registration entry points.
//
// Callers normally never include this: they load the library by path and look
// the entry points up by name. The declarations are here so the library, its
// host and its tests agree on the signature and the status values.
#pragma once

#include <cstdint>

#if defined(QUILLON_BUILDING)
#define QUILLON_EXPORT __attribute__((visibility("default")))
#else
#define QUILLON_EXPORT
#endif

namespace quillon {

// A 32-bit status; zero is success, a set top bit is failure.
using Status = std::int32_t;

inline constexpr Status kOk = 0;
// The user refused, or the question could not be put at all.
inline constexpr Status kRefused = static_cast<Status>(0x80040200u);

// The signature every self-registration entry point has.
using EntryPoint = Status (*)();

inline constexpr char kRegisterName[] = "DllRegisterServer";
inline constexpr char kUnregisterName[] = "DllUnregisterServer";

}  // namespace quillon

extern "C" {
QUILLON_EXPORT quillon::Status DllRegisterServer();
QUILLON_EXPORT quillon::Status DllUnregisterServer();
}
