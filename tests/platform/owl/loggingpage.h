// A property page that writes each notification it hears into a log, after its name
// ("first SetActive", "first KillActive", "first Apply"), and answers as the test sets it.
#pragma once

#include "platform/owl/propertysheet.h"

#include <string>
#include <vector>

class TLoggingPage : public TPropertyPage {
public:
    TLoggingPage(TPropertySheet* sheet, std::string name, std::vector<std::string>& log)
        : TPropertyPage(sheet, TResId(0), name.c_str()), Name(std::move(name)), Log(log) {}
    int SetActive(TNotify& n) override {
        Log.push_back(Name + " SetActive");
        return TPropertyPage::SetActive(n);
    }
    bool KillActive(TNotify&) override {
        Log.push_back(Name + " KillActive");
        return Keep;
    }
    int Apply(TNotify&) override {
        Log.push_back(Name + " Apply");
        return Answer;
    }
    bool Keep = false; // true: the page keeps the sheet on it
    int Answer = PSNRET_NOERROR;
    std::string Name;

private:
    std::vector<std::string>& Log;
};
