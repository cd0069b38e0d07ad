// All roots of one polynomial in one call: Laguerre's method with deflation for complex
// coefficients, and the three-stage Jenkins-Traub method for real coefficients. Coefficients
// come highest power first. Everything is computed in long double; the class shows no
// messages and reports failure only through its results.
#pragma once

#include "numerics/complex.h"

#include <vector>

class Roots {
public:
    // A complex number as Roots computes with it.
    struct ComplexPair {
        long double re = 0;
        long double im = 0;
    };

    Roots() = default;

    // Roots of the polynomial with the complex coefficients[0..degree] by Laguerre's
    // method. Returns the number of roots written (the last one found first): the degree,
    // or fewer with `failed` 1 when the iteration did not converge. A degree
    // outside 0..99 or a leading coefficient of 0 is refused: `failed` 1, the outputs 0,
    // and the result -1.
    int LaguerreRoots(const Complex* coefficients, int degree, long double* re, long double* im,
                      int* failed);
    // The same on coefficients already widened to complex pairs.
    int LaguerreRoots(const ComplexPair* coefficients, int degree, long double* re, long double* im,
                      int* failed);

    // Roots of the polynomial with the real coefficients[0..degree] by Jenkins-Traub.
    // Returns -1 for a leading coefficient of 0 (nothing written), otherwise the number of
    // roots found (the degree when all were found): roots at the origin first, then in the
    // order found.
    int JenkinsTraubRoots(const long double* coefficients, int degree, long double* re,
                          long double* im);

    // All roots of the polynomial with the complex coefficients[0..degree], degree 0..99:
    // Jenkins-Traub when every coefficient is real, Laguerre's method otherwise, the roots
    // either leaves unfound sought again on the rest of the polynomial, and each root
    // polished on the whole polynomial. Returns -1 for a degree outside 0..99 or a leading
    // coefficient of 0 (nothing written), otherwise the number of roots found: the degree
    // unless some root could not be found at all.
    int AllRoots(const Complex* coefficients, int degree, long double* re, long double* im);
    // How far each of the `count` roots re/im that AllRoots found may lie from a root of the
    // polynomial, the rounding of the coefficients to doubles and of the evaluation included:
    // radius[i] for root i. A multiple root, which rounding spreads, gets the radius of its
    // spread.
    static void RootRadii(const Complex* coefficients, int degree, const long double* re,
                          const long double* im, int count, long double* radius);

    // Complex arithmetic on pairs; each writes its result through its last argument.
    static void CMPLX(ComplexPair& out, long double re, long double im);
    static void CAssign(const ComplexPair& from, ComplexPair& to);
    static void CADD(const ComplexPair& x, const ComplexPair& y, ComplexPair& out);
    static void CSUB(const ComplexPair& x, const ComplexPair& y, ComplexPair& out);
    static void CMUL(const ComplexPair& x, const ComplexPair& y, ComplexPair& out);
    // Writes nothing when the divisor's squared modulus is below `threshold`.
    static void CDIV(const ComplexPair& x, const ComplexPair& y, ComplexPair& out,
                     long double threshold = 1e-12);
    static long double CABS(const ComplexPair& z);
    static void CSQRT(const ComplexPair& z, ComplexPair& out);

    // First iterate of Laguerre's method.
    ComplexPair start;

private:
    static constexpr int laguerreRows = 100;

    // Finds roots[m] down to roots[1]; returns how many it could not find (the low slots).
    int CLAGUE(int m, ComplexPair* a, int iterationLimit, long double tolerance,
               long double toleranceCeiling, int* failed, ComplexPair* roots);

    void Fxshfr(int fixedShiftSteps, int* found);
    void Quadit(long double* uu, long double* vv, int* found);
    void Realit(long double* s, int* found, int* cluster);
    void Calcsc(int* type);
    void Nextk(int* type);
    void Newest(int type, long double* uu, long double* vv);
    static void Quadsd(int nn, const long double* u, const long double* v, const long double* poly,
                       long double* quotient, long double* ra, long double* rb);
    static void Quad(long double qa, long double b1, long double qc, long double* sr,
                     long double* si, long double* lr, long double* li);

    ComplexPair hornerB[laguerreRows];
    ComplexPair hornerC[laguerreRows];
    ComplexPair hornerD[laguerreRows];

    // Jenkins-Traub working polynomials, sized degree + 1 for one call.
    std::vector<long double> p, qp, k, qk, svk;
    long double sr = 0, si = 0;
    long double u = 0, v = 0;
    long double a = 0, b = 0;
    long double c = 0, d = 0;
    long double a1 = 0, a3 = 0, a7 = 0, e = 0, f = 0, g = 0, h = 0;
    long double szr = 0, szi = 0, lzr = 0, lzi = 0;
    long double eta = 0, are = 0, mre = 0;
    int n = 0;
};
