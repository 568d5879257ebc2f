// What the tokens before a GUID say it is bound to: the declarator of C, C++, C#, VB, Python, Go,
// Rust, TypeScript and Java, read back from the ring. Each function reads the ring whose last
// token is where a convention starts (a "{", a call's "(", or a literal that is exactly one text
// GUID) and gives the name declared, or an empty name when the tokens declare none.
//
// Positions count back from the ring's last token, 0 being the last.
#pragma once

#include <string_view>

#include "finder/declared_name.h"
#include "finder/token_ring.h"

namespace morvik {

// The position just before a qualified name whose last part stands at `back`: a.b.c, a::b,
// global::a.b, ::a. `back` itself when no name stands there.
unsigned QualifiedNameStart(const TokenRing& ring, unsigned back);

// The name that an assignment whose "=" stands at `back` declares: NAME = ..., and beyond C a
// typed declarator that names NAME, not its type (NAME: TYPE = in Python, TypeScript, Rust, Swift
// and Kotlin; var NAME TYPE = in Go; NAME As TYPE = in VB), and C#'s property initializer
// NAME { get; } = .... A keyword argument (f(NAME = ...), f(a, NAME = ...)), an assignment to a
// member (a.NAME = ..., p->NAME = ...) and an XML attribute name nothing.
std::string_view AssignedName(const TokenRing& ring, unsigned back);

// Each gives the name for a row of the convention table; `callee` is the row's.
// NAME = { ... }, # define NAME { ... }, TYPE NAME{ ... }.
DeclaredName DeclaratorBeforeBrace(const TokenRing& ring, std::string_view callee);
// NAME = new Guid(l, ...), the ring's last token the call's "(".
DeclaredName DeclaratorBeforeCall(const TokenRing& ring, std::string_view callee);
// NAME = "...", NAME { get; } = "...", # define NAME "...".
DeclaredName DeclaratorBeforeString(const TokenRing& ring, std::string_view callee);
// NAME = new Guid("..."), new System.Guid("..."), new("..."), Guid.Parse("..."),
// uuid.UUID("..."), uuid.UUID(hex="..."), UUID("...").
DeclaredName DeclaratorBeforeConstructor(const TokenRing& ring, std::string_view callee);
// NAME = [qualifier.]CALLEE("..."), CALLEE the last part of the callee's qualified name; any
// callee where `callee` is empty.
DeclaredName DeclaratorBeforeCallee(const TokenRing& ring, std::string_view callee);
// NAME = [qualifier::]CALLEE!("..."): a Rust macro.
DeclaredName DeclaratorBeforeMacro(const TokenRing& ring, std::string_view callee);

}  // namespace morvik
