/* What the pasted forms need around them to compile, as a user's project has it.
 *
 * On Windows the platform's own headers define GUID and DEFINE_GUID. Elsewhere a record of the
 * same layout and a DEFINE_GUID of the same parameter list stand in. IMPLEMENT_OLECREATE stands in
 * everywhere: it takes the class name, the external name and the eleven values, and defines the
 * class's GUID from them. */
#ifndef MORVIK_FORM_CHECK_H
#define MORVIK_FORM_CHECK_H

#ifdef _WIN32
#include <initguid.h> /* DEFINE_GUID defines the GUID instead of declaring it */
#else
#include <stdint.h>
typedef struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    const GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}
#endif

#define IMPLEMENT_OLECREATE(class_name, external_name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    const char* const class_name::externalName = external_name;                                   \
    const GUID class_name::guid = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

/* One test GUID: its registry text and what the compiler made of each form (form 1 is null where
 * the file is C). */
typedef struct FormCase {
    const char* registry;
    const GUID* form1;
    const GUID* form2;
    const GUID* form3;
} FormCase;

#ifdef __cplusplus
extern "C" {
#endif
extern const FormCase c_form_cases[];
extern const unsigned c_form_case_count;
extern const FormCase cpp_form_cases[];
extern const unsigned cpp_form_case_count;
#ifdef __cplusplus
}
#endif

#endif
