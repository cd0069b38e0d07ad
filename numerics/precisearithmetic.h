// A C-style library that puts the arbitrary-precision decimal arithmetic within reach of code
// working with ordinary numbers or decimal texts. Four families of the same operations, one per
// value form: R (a double), C (a complex pair of doubles), XR (a decimal text) and XC (a pair
// of decimal texts). Every operation computes at the library's scale (digits) and converts
// back. Errors never throw and never show anything: they set `mpa_errno` and the operation
// returns a neutral result (0, 0 + 0i, or null texts).
//
// mpa_start() must run before the first operation and mpa_end() after the last. Not
// thread-safe: the working numbers, the error number and the output settings are shared.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/mapm/m_apm.h"

// A complex number of two doubles.
struct Cnum {
    double re;
    double im;
};

// A complex number of two decimal texts owned by the pair.
struct XCnum {
    char* re;
    char* im;
};

extern int mpa_errno;
extern const int mpa_nerr;
extern const char* const mpa_errlist[];

// Library state.
void mpa_start();
void mpa_end();
int getscale();
int setscale(int n);
int defscale();
int maxscale();
const char* str_error(int code);
void p_error(const char* prefix);
void clr_error();
int sig_error(const char* name, const char* description, int code);
// The number rounded to the scale as an allocated fixed-point text; null without memory.
char* num2str(M_APM number);

// Strings.
char* str_dup(const char* text);
void str_free(char* text);
int sprint(char* buffer, std::size_t size, const char* format, ...);

// ---- R: doubles ----
double Rabs(double x);
double Rsum(double x, double y);
double Rdiff(double x, double y);
double Rprod(double x, double y);
double Rdiv(double x, double y);
double Ridiv(double x, double y);
double Rmod(double x, double y);
double Ripow(double x, int n);
double Rsqr(double x);
double Rpow(double x, double y);
double Rroot(double x, int n);
double Rsqrt(double x);
int Ris0(double x);
int Rnot0(double x);
int Req(double x, double y);
int Rneq(double x, double y);
int Rgt(double x, double y);
int Rge(double x, double y);
int Rlt(double x, double y);
int Rle(double x, double y);
double Rneg(double x);
double Rinv(double x);
double Rexp(double x);
double Rexp10(double x);
double Rexp2(double x);
double Rlog(double x);
double Rlog10(double x);
double Rlog2(double x);
double Rsin(double x);
double Rcos(double x);
double Rtan(double x);
double Rasin(double x);
double Racos(double x);
double Ratan(double x);
double Rsinh(double x);
double Rcosh(double x);
double Rtanh(double x);
double Rasinh(double x);
double Racosh(double x);
double Ratanh(double x);
double Rfloor(double x);
double Rceil(double x);
double Rround(double x);
double Rfix(double x);
double Rfrac(double x);

// ---- XR: decimal texts (results allocated; release with str_free) ----
int XRisvalid(const char* x);
int XRlength(const char* x);
int XRscale(const char* x);
char* XRabs(const char* x);
char* XRsum(const char* x, const char* y);
char* XRdiff(const char* x, const char* y);
char* XRprod(const char* x, const char* y);
char* XRdiv(const char* x, const char* y);
char* XRidiv(const char* x, const char* y);
char* XRmod(const char* x, const char* y);
char* XRipow(const char* x, int n);
char* XRsqr(const char* x);
char* XRpow(const char* x, const char* y);
char* XRroot(const char* x, int n);
char* XRsqrt(const char* x);
int XRis0(const char* x);
int XRnot0(const char* x);
int XReq(const char* x, const char* y);
int XRneq(const char* x, const char* y);
int XRgt(const char* x, const char* y);
int XRge(const char* x, const char* y);
int XRlt(const char* x, const char* y);
int XRle(const char* x, const char* y);
char* XRneg(const char* x);
char* XRinv(const char* x);
char* XRexp(const char* x);
char* XRexp10(const char* x);
char* XRexp2(const char* x);
char* XRlog(const char* x);
char* XRlog10(const char* x);
char* XRlog2(const char* x);
char* XRsin(const char* x);
char* XRcos(const char* x);
char* XRtan(const char* x);
char* XRasin(const char* x);
char* XRacos(const char* x);
char* XRatan(const char* x);
char* XRsinh(const char* x);
char* XRcosh(const char* x);
char* XRtanh(const char* x);
char* XRasinh(const char* x);
char* XRacosh(const char* x);
char* XRatanh(const char* x);
char* XRfloor(const char* x);
char* XRceil(const char* x);
char* XRround(const char* x);
char* XRfix(const char* x);
char* XRfrac(const char* x);

// ---- C: complex pairs of doubles ----
Cnum Creset(double re, double im);
Cnum Cconvert(double re);
Cnum Cinit();
double Cre(Cnum z);
double Cim(Cnum z);
double Cabs(Cnum z);
double Carg(Cnum z);
Cnum Csum(Cnum z, Cnum w);
Cnum Cdiff(Cnum z, Cnum w);
Cnum Cprod(Cnum z, Cnum w);
Cnum Cdiv(Cnum z, Cnum w);
Cnum Cidiv(Cnum z, Cnum w);
Cnum Cmod(Cnum z, Cnum w);
Cnum Cgdiv(Cnum z, Cnum w);
Cnum Cgmod(Cnum z, Cnum w);
Cnum Cipow(Cnum z, int n);
Cnum Csqr(Cnum z);
Cnum Cpow(Cnum z, Cnum w);
Cnum Croot(Cnum z, int k, int n);
Cnum Csqrt(Cnum z);
int Cis0(Cnum z);
int Cnot0(Cnum z);
int Ceq(Cnum z, Cnum w);
int Cneq(Cnum z, Cnum w);
int Cgt(Cnum z, Cnum w);
int Cge(Cnum z, Cnum w);
int Clt(Cnum z, Cnum w);
int Cle(Cnum z, Cnum w);
int Crgt(Cnum z, Cnum w);
int Crge(Cnum z, Cnum w);
int Crlt(Cnum z, Cnum w);
int Crle(Cnum z, Cnum w);
Cnum Cneg(Cnum z);
Cnum Cconj(Cnum z);
Cnum Cswap(Cnum z);
Cnum Cinv(Cnum z);
Cnum Cexp(Cnum z);
Cnum Cexp10(Cnum z);
Cnum Cexp2(Cnum z);
Cnum Clog(Cnum z);
Cnum Clog10(Cnum z);
Cnum Clog2(Cnum z);
Cnum Csin(Cnum z);
Cnum Ccos(Cnum z);
Cnum Ctan(Cnum z);
Cnum Casin(Cnum z);
Cnum Cacos(Cnum z);
Cnum Catan(Cnum z);
Cnum Csinh(Cnum z);
Cnum Ccosh(Cnum z);
Cnum Ctanh(Cnum z);
Cnum Casinh(Cnum z);
Cnum Cacosh(Cnum z);
Cnum Catanh(Cnum z);
Cnum Cfloor(Cnum z);
Cnum Cceil(Cnum z);
Cnum Cround(Cnum z);
Cnum Cfix(Cnum z);
Cnum Cfrac(Cnum z);

// ---- XC: complex pairs of decimal texts ----
int XCisvalid(const char* re, const char* im);
XCnum* XCreset(XCnum* pair, const char* re, const char* im);
XCnum* XCconvert(XCnum* pair, const char* re);
XCnum XCinit();
XCnum XCdup(const char* re, const char* im);
void XCfree(XCnum* pair);
int XCnull(const char* re, const char* im);
char* XCre(XCnum z);
char* XCim(XCnum z);
char* XCabs(XCnum z);
char* XCarg(XCnum z);
XCnum XCsum(XCnum z, XCnum w);
XCnum XCdiff(XCnum z, XCnum w);
XCnum XCprod(XCnum z, XCnum w);
XCnum XCdiv(XCnum z, XCnum w);
XCnum XCidiv(XCnum z, XCnum w);
XCnum XCmod(XCnum z, XCnum w);
XCnum XCgdiv(XCnum z, XCnum w);
XCnum XCgmod(XCnum z, XCnum w);
XCnum XCipow(XCnum z, int n);
XCnum XCsqr(XCnum z);
XCnum XCpow(XCnum z, XCnum w);
XCnum XCroot(XCnum z, int k, int n);
XCnum XCsqrt(XCnum z);
int XCis0(XCnum z);
int XCnot0(XCnum z);
int XCeq(XCnum z, XCnum w);
int XCneq(XCnum z, XCnum w);
int XCgt(XCnum z, XCnum w);
int XCge(XCnum z, XCnum w);
int XClt(XCnum z, XCnum w);
int XCle(XCnum z, XCnum w);
int XCrgt(XCnum z, XCnum w);
int XCrge(XCnum z, XCnum w);
int XCrlt(XCnum z, XCnum w);
int XCrle(XCnum z, XCnum w);
XCnum XCneg(XCnum z);
XCnum XCconj(XCnum z);
XCnum XCswap(XCnum z);
XCnum XCinv(XCnum z);
XCnum XCexp(XCnum z);
XCnum XCexp10(XCnum z);
XCnum XCexp2(XCnum z);
XCnum XClog(XCnum z);
XCnum XClog10(XCnum z);
XCnum XClog2(XCnum z);
XCnum XCsin(XCnum z);
XCnum XCcos(XCnum z);
XCnum XCtan(XCnum z);
XCnum XCasin(XCnum z);
XCnum XCacos(XCnum z);
XCnum XCatan(XCnum z);
XCnum XCsinh(XCnum z);
XCnum XCcosh(XCnum z);
XCnum XCtanh(XCnum z);
XCnum XCasinh(XCnum z);
XCnum XCacosh(XCnum z);
XCnum XCatanh(XCnum z);
XCnum XCfloor(XCnum z);
XCnum XCceil(XCnum z);
XCnum XCround(XCnum z);
XCnum XCfix(XCnum z);
XCnum XCfrac(XCnum z);

// ---- Output and input ----
void setoutflags(int notation, int sign, int width, int digits);
void getoutflags(int* notation, int* sign, int* width, int* digits);
void setoutfmt(int format, int notation, int sign, int width, int digits);
void getoutfmt(int* format, int* notation, int* sign, int* width, int* digits);
int Rfprintf(std::FILE* stream, double x);
int Rprintf(double x);
int Rsprintf(char* buffer, std::size_t size, double x);
int Rfwrtf(std::FILE* stream, double x);
int Rwrtf(double x);
int Rswrtf(char* buffer, std::size_t size, double x);
int Rfscanf(std::FILE* stream, double* x);
int Rscanf(double* x);
int Rsscanf(const char* text, double* x);
int Cfprintf(std::FILE* stream, Cnum z);
int Cprintf(Cnum z);
int Csprintf(char* buffer, std::size_t size, Cnum z);
int Cfwrtf(std::FILE* stream, Cnum z);
int Cwrtf(Cnum z);
int Cswrtf(char* buffer, std::size_t size, Cnum z);
int Cfscanf(std::FILE* stream, Cnum* z);
int Cscanf(Cnum* z);
int Csscanf(const char* text, Cnum* z);
int XRout(std::FILE* stream, const char* x, int n);
char* XRsout(char* buffer, std::size_t size, const char* x, int n);
int XCfprint(std::FILE* stream, XCnum z);
int XCfprint2(std::FILE* stream, XCnum z);
int XCfprint3(std::FILE* stream, XCnum z);
int XCprint(XCnum z);
int XCprint2(XCnum z);
int XCprint3(XCnum z);
int XCsprint(char* buffer, std::size_t size, XCnum z);
int XCsprint2(char* buffer, std::size_t size, XCnum z);
int XCsprint3(char* buffer, std::size_t size, XCnum z);
// Read two words into `pair` (its old texts freed): 2 on success; 0 for no memory (error 7)
// or no pair; otherwise the count reading returned.
int XCfscanf(std::FILE* stream, XCnum* pair);
int XCscanf(XCnum* pair);
int XCsscanf(const char* text, XCnum* pair);
