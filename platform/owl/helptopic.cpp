/*
 * Stores the topic as a dynamic widget property; lookup climbs the parent widgets to the first
 * nonzero one, so 0 on a widget defers to its parents.
 */
#include "platform/owl/helptopic.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* topicProperty = "qvHelpTopic";

} // namespace

void SetHelpTopic(QWidget* widget, int topic) {
    if (widget)
        widget->setProperty(topicProperty, topic);
}

int HelpTopicAt(const QObject* object) {
    for (auto* widget = qobject_cast<const QWidget*>(object); widget;
         widget = widget->parentWidget())
        if (const int topic = widget->property(topicProperty).toInt(); topic != 0)
            return topic;
    return 0;
}
