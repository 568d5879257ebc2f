// Writes the forms Morvik renders for a table of GUIDs into two source files, the way a user
// pastes them: each form's markers replaced by names, nothing else touched. The compilers then
// judge whether the texts are C and C++, and form_check_main compares what they made of each
// form with what the platform makes of the registry text.
//
//   form_source_writer DIR   writes DIR/forms_c.c (forms 2 and 3) and DIR/forms_cpp.cpp
//                            (forms 1, 2 and 3), and prints the number of GUIDs.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "form_test_guids.h"
#include "forms/guid_forms.h"

namespace {

using morvik::GUID;
using morvik::GuidForm;

std::string ReplaceAll(std::string text, const std::string& marker, const std::string& name) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + name.size())) {
        text.replace(at, marker.size(), name);
    }
    return text;
}

// One form as the user leaves it after pasting: the markers filled in, a line break after it.
std::string Pasted(const GUID& guid, GuidForm form, const std::string& name) {
    std::string text = morvik::RenderGuidForm(guid, form);
    text = ReplaceAll(text, "<<class>>", name);
    text = ReplaceAll(text, "<<external_name>>", "\"Morvik." + name + "\"");
    text = ReplaceAll(text, "<<name>>", name);
    return text + "\r\n";
}

struct Language {
    const char* fileName;
    const char* prefix;  // keeps the two files' names apart when they are linked together
    bool withForm1;      // IMPLEMENT_OLECREATE names a class: C++ only
};

std::string SourceFile(const std::vector<GUID>& guids, const Language& language) {
    const std::string prefix = language.prefix;
    std::string source =
        "/* Written by form_source_writer: Morvik's forms of each test GUID, pasted. */\r\n"
        "#include \"form_check.h\"\r\n\r\n";
    std::string table = "const FormCase " + prefix + "form_cases[] = {\r\n";
    for (std::size_t i = 0; i < guids.size(); ++i) {
        const std::string n = std::to_string(i);
        const std::string defineName = prefix + "define_" + n;
        const std::string structName = prefix + "struct_" + n;
        std::string form1Address = "0";
        if (language.withForm1) {
            const std::string className = "CSample" + n;
            source +=
                "class " + className + " {\r\n  public:\r\n" +
                "    static const GUID guid;\r\n    static const char* const externalName;\r\n"
                "};\r\n";
            source += Pasted(guids[i], morvik::kImplementOleCreateForm, className);
            form1Address = "&" + className + "::guid";
        }
        source += Pasted(guids[i], morvik::kDefineGuidForm, defineName);
        source += Pasted(guids[i], morvik::kStaticConstGuidForm, structName) + "\r\n";
        table += "    {\"" + morvik::RenderGuidForm(guids[i], morvik::kRegistryForm) + "\", " +
                 form1Address + ", &" + defineName + ", &" + structName + "},\r\n";
    }
    table += "};\r\nconst unsigned " + prefix + "form_case_count = sizeof " + prefix +
             "form_cases / sizeof " + prefix + "form_cases[0];\r\n";
    return source + table;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: form_source_writer DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<GUID> guids = morvik::FormTestGuids();
    const Language languages[] = {{"forms_c.c", "c_", false}, {"forms_cpp.cpp", "cpp_", true}};
    for (const Language& language : languages) {
        const std::string path = dir + "/" + language.fileName;
        if (!WriteFile(path, SourceFile(guids, language))) {
            std::cerr << "form_source_writer: cannot write " << path << "\n";
            return 1;
        }
    }
    std::cout << guids.size() << " GUIDs\n";
    return 0;
}
