// A test's answer to the modal hook: each request is logged and handed to the next step
// of a script, which may inspect or drive it and answers. Installed for the life of the
// object; a request with no step left fails the test and answers Cancel.
#pragma once

#include "platform/owl/messagebox.h"
#include "platform/owl/modalhook.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalScript {
public:
    using Step = std::function<int(TModalRequest&)>;

    ModalScript() {
        previous = SetModalHook([this](TModalRequest& request) {
            kinds.push_back(request.GetKind());
            if (auto* box = dynamic_cast<TMessageBoxRequest*>(&request))
                messages.push_back(box->Text);
            if (steps.empty()) {
                ADD_FAILURE() << "a modal step nobody expected"
                              << (dynamic_cast<TMessageBoxRequest*>(&request) && !messages.empty()
                                      ? ": " + messages.back()
                                      : std::string());
                return static_cast<int>(IDCANCEL_ANSWER);
            }
            Step step = std::move(steps.front());
            steps.pop_front();
            return step(request);
        });
    }
    ~ModalScript() {
        SetModalHook(std::move(previous));
        EXPECT_TRUE(steps.empty()) << steps.size() << " scripted answers were not asked for";
    }

    ModalScript& then(Step step) {
        steps.push_back(std::move(step));
        return *this;
    }
    ModalScript& answer(int value) {
        return then([value](TModalRequest&) { return value; });
    }

    std::vector<TModalRequest::Kind> kinds;
    std::vector<std::string> messages;

private:
    static constexpr int IDCANCEL_ANSWER = 2;
    std::deque<Step> steps;
    TModalHook previous;
};
