// MethodCodes: the method codes the dialogs use; the load-transfer code k and
// the capacity flag k name the same method.
#pragma once

namespace methodcodes {
constexpr int Count = 9;
constexpr int FHWA = 1;
constexpr int USACE = 2;
constexpr int Lambda = 3;
constexpr int API = 4;
constexpr int User = 5;
constexpr int NGI = 6;
constexpr int MTD = 7;
constexpr int Fugro = 8;
constexpr int UWA = 9;
}  // namespace methodcodes
