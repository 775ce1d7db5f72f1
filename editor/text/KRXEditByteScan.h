// Finding every occurrence of one byte (a line terminator) in a stretch of
// text. Indexing the lines of a large text is a scan of its every byte: the
// scan compares sixteen bytes at a time where the processor can, instead of
// a run-time call per line.
#pragma once

#include <cstddef>
#include <vector>

// The number of bytes before the first NUL byte at p, as strlen; the run
// time's counts a byte at a time.
size_t KRXEditStringLength(const char* p);
// The index of the first occurrence of ch among the n bytes at p, -1 when
// there is none.
int KRXEditFindFirstByte(const char* p, int n, char ch);
// The index of the first byte among the n bytes at p that is a or b or, with
// bHigh, any byte from 0x80 up; -1 when there is none.
int KRXEditFindFirstByteOf(const char* p, int n, char a, char b, bool bHigh);
// The same, the last such byte.
int KRXEditFindLastByteOf(const char* p, int n, char a, char b, bool bHigh);
// The index of the first place among the n bytes at p where the byte a is
// followed by the byte b, -1 when there is none.
int KRXEditFindBytePair(const char* p, int n, char a, char b);
// Appends nBase + the index after each occurrence of ch among the n bytes at
// p, in order.
void KRXEditFindByte(const char* p, int n, char ch, int nBase, std::vector<int>* pAfter);
// Every NUL byte among the n bytes at p becomes a space, as the text holds
// none; whether there was one.
bool KRXEditNulsToSpaces(char* p, int n);
// The number of occurrences of ch among the n bytes at p; *pLastAfter (when
// not NULL) receives the index after the last one, 0 when there is none.
int KRXEditCountByte(const char* p, int n, char ch, int* pLastAfter);
