/*
 * Turns the platform's input-rule failures and settings-file troubles into the sentences the user
 * sees. Each function switches on the kind and builds one whole sentence, filling in either the
 * bounds or the file and its detail.
 */
#include "resources/platform_messages.h"

#include "platform/text.h"

using platform::InputRule;
using platform::RegistryTrouble;

std::u16string InputRuleMessage(const InputRule& rule) {
    switch (rule.kind) {
    case InputRule::Kind::Number: return u"Please enter a number.";
    case InputRule::Kind::NumberRange:
        return u"Please enter a number between " + platform::NumberText(rule.min) + u" and " +
               platform::NumberText(rule.max) + u".";
    // Single-precision bounds are written in the short form of single precision.
    case InputRule::Kind::FloatRange:
        return u"Please enter a number between " + platform::SingleText(static_cast<float>(rule.min)) + u" and " +
               platform::SingleText(static_cast<float>(rule.max)) + u".";
    case InputRule::Kind::Integer: return u"Please enter a whole number.";
    case InputRule::Kind::IntegerRange:
        // The casts drop any fraction toward zero, so bounds of 0.9 and 99.9 read as 0 and 99.
        return platform::Format(u"Please enter a whole number between %d and %d.", static_cast<int>(rule.min),
                                static_cast<int>(rule.max));
    case InputRule::Kind::Length:
        // A limit of 1 takes the singular; a limit of 14 gives "no more than 14 characters".
        return rule.maxLength == 1 ? std::u16string(u"Please enter no more than 1 character.")
                                   : platform::Format(u"Please enter no more than %d characters.", rule.maxLength);
    }
    // Reached only if kind holds a value that no case names; the result is then the empty string.
    return {};
}

std::u16string RegistryTroubleMessage(const RegistryTrouble& trouble) {
    const std::u16string file = platform::FromUtf8(trouble.file.string());
    switch (trouble.kind) {
    case RegistryTrouble::Kind::NotOpened:
        // The detail fills the second %s: here it is the reason in parentheses, while for
        // KeptAside it is the name the file was kept as.
        return platform::Format(
            u"The settings file %s could not be opened (%s). It is left as it is; the settings "
            u"start anew and are not saved.",
            file, trouble.detail);
    case RegistryTrouble::Kind::KeptAside:
        return platform::Format(
            u"The settings file %s could not be read. It was kept as %s, and the settings start "
            u"anew.",
            file, trouble.detail);
    case RegistryTrouble::Kind::NotKept:
        return platform::Format(
            u"The settings file %s could not be read, and it could not be kept under another name "
            u"(%s). It is left as it is; the settings start anew and are not saved.",
            file, trouble.detail);
    }
    return {};
}
