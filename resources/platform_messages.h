// The program's words for what the platform tells the user: a control's text that fails a
// rule of reading and a settings file that could not be read. The program hands them to
// the platform at start-up (ResetProgramState), with its name for the boxes' caption.
//
//   platform::SetInputRuleMessage(InputRuleMessage);
#pragma once

#include <string>

#include "platform/registry.h"
#include "platform/ui/exchange.h"

inline constexpr std::u16string_view kProgramName = u"Motrix";

// "Please enter a whole number between 0 and 999." and its kind.
std::u16string InputRuleMessage(const platform::InputRule& rule);
// "The settings file ... could not be read. It was kept as ..." and its kind.
std::u16string RegistryTroubleMessage(const platform::RegistryTrouble& trouble);
