#pragma once

// The form-codec cases that the game and the server must agree on. The game's reply reading and the server's
// request decoding both run over the same bodies, and both writers over the same fields.

#include "common/FormCodec.h"

#include <string>
#include <vector>

namespace velmira::test {

// A body as it arrives. `vars` is what it reads as; a body with a broken escape reads so only to the game,
// and the server refuses it whole.
struct FormBodyCase {
    const char* what;
    std::string body;
    FormVars vars;
    bool brokenEscape = false;
};

inline const std::vector<FormBodyCase>& formBodyCases() {
    static const std::vector<FormBodyCase> cases = {
        {"the empty body", "", {}},
        {"pairs", "ID=kim1&PASS=abcd", {{"ID", "kim1"}, {"PASS", "abcd"}}},
        {"'+' is a space", "ID=kim+lee", {{"ID", "kim lee"}}},
        {"'%20' is a space", "ID=kim%20lee", {{"ID", "kim lee"}}},
        {"escapes in either case", "E=a%40b.c%2B%2b", {{"E", "a@b.c++"}}},
        {"a bare '*' and '~'", "A=*~", {{"A", "*~"}}},
        {"UTF-8",
         "NAME=%C3%A9t%C3%A9&STAR=%E2%98%85",
         {{"NAME", "\xC3\xA9t\xC3\xA9"}, {"STAR", "\xE2\x98\x85"}}},
        {"an empty value and a name alone", "A=&B", {{"A", ""}, {"B", ""}}},
        {"empty pairs are skipped", "&&A=1&", {{"A", "1"}}},
        {"a repeated name keeps its last value", "A=1&A=2", {{"A", "2"}}},
        {"a value holding '='", "K=a=b", {{"K", "a=b"}}},
        {"an escaped name", "a%20b=1", {{"a b", "1"}}},
        {"a '#'-list", "L=0%230%2C1%23", {{"L", "0#0,1#"}}},
        {"text that is no form", "<html>not a form</html>", {{"<html>not a form</html>", ""}}},
        {"a lone '%'", "A=%", {{"A", "%"}}, true},
        {"a cut escape", "A=1&B=%4", {{"A", "1"}, {"B", "%4"}}, true},
        {"no hex digits", "A=50%&B=%zz&C", {{"A", "50%"}, {"B", "%zz"}, {"C", ""}}, true},
        {"a broken escape in a name", "%G1=2", {{"%G1", "2"}}, true},
    };
    return cases;
}

// Fields and the body that both writers make of them.
struct FormFieldsCase {
    const char* what;
    FormFields fields;
    std::string body;
};

inline const std::vector<FormFieldsCase>& formFieldsCases() {
    static const std::vector<FormFieldsCase> cases = {
        {"in the order given", {{"result", "0"}, {"email", "kim@ex.com"}}, "result=0&email=kim%40ex.com"},
        {"a space as %20", {{"name", "kim lee"}}, "name=kim%20lee"},
        {"what forms and lists use", {{"list", "a#b,c&d=e%f+g"}}, "list=a%23b%2Cc%26d%3De%25f%2Bg"},
        {"letters, digits and -._~ as they are", {{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
        {"'*' and other marks escaped", {{"k", "*!'()"}}, "k=%2A%21%27%28%29"},
        {"the empty value", {{"empty", ""}, {"APPNAME", "quorin_velmira"}}, "empty=&APPNAME=quorin_velmira"},
        {"UTF-8", {{"NAME", "\xC3\xA9t\xC3\xA9"}}, "NAME=%C3%A9t%C3%A9"},
        {"names escaped too", {{"a b", "1"}}, "a%20b=1"},
    };
    return cases;
}

} // namespace velmira::test
