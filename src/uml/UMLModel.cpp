/*
 * Gives the model classes their out-of-line members: it parses XMI boolean attribute text and
 * names the exact dynamic class of any model object. parseBoolean accepts only the two literal
 * spellings and reports anything else as a parse error. umlClassName compares the runtime type
 * against a fixed list of model, diagram and value classes and falls back to the root class name.
 */
#include "uml/UMLModel.h"

#include <typeinfo>

#include "common/Exception.h"

// The entries of userData belong to other subsystems; the list only forgets them.
UMLModelElement::~UMLModelElement() = default;

// The match is exact and case-sensitive, so "True", " true" or an empty string all reach the
// throw.
bool parseBoolean(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    // Malformed input surfaces as an XMI parse failure rather than silently defaulting to false.
    throw XMIParseException("Invalid UML boolean value encountered");
}

// The element is dereferenced for typeid, so it must not be null; on a null pointer to this
// polymorphic type, typeid throws std::bad_typeid.
const char* umlClassName(const UMLBase* element) {
// typeid of the dereferenced pointer yields the most-derived type, so each test is an exact-class
// check and the order of the list does not change the result.
#define BRENNIMORE_CLASS(T)                                                                        \
    if (typeid(*element) == typeid(T))                                                             \
        return #T;
    // Because equality is exact, a type not named here, even one derived from a listed class,
    // falls through to "UMLBase".
    BRENNIMORE_CLASS(UMLAbstraction)
    BRENNIMORE_CLASS(UMLAction)
    BRENNIMORE_CLASS(UMLActionSequence)
    BRENNIMORE_CLASS(UMLActivityGraph)
    BRENNIMORE_CLASS(UMLActor)
    BRENNIMORE_CLASS(UMLAssociation)
    BRENNIMORE_CLASS(UMLAssociationEnd)
    BRENNIMORE_CLASS(UMLAssociationEndRole)
    BRENNIMORE_CLASS(UMLAssociationRole)
    BRENNIMORE_CLASS(UMLAttribute)
    BRENNIMORE_CLASS(UMLBehavioralFeature)
    BRENNIMORE_CLASS(UMLCallAction)
    BRENNIMORE_CLASS(UMLClass)
    BRENNIMORE_CLASS(UMLClassifier)
    BRENNIMORE_CLASS(UMLClassifierRole)
    BRENNIMORE_CLASS(UMLCollaboration)
    BRENNIMORE_CLASS(UMLComment)
    BRENNIMORE_CLASS(UMLComponent)
    BRENNIMORE_CLASS(UMLCompositeState)
    BRENNIMORE_CLASS(UMLDataType)
    BRENNIMORE_CLASS(UMLDependency)
    BRENNIMORE_CLASS(UMLEvent)
    BRENNIMORE_CLASS(UMLFeature)
    BRENNIMORE_CLASS(UMLGeneralizableElement)
    BRENNIMORE_CLASS(UMLGeneralization)
    BRENNIMORE_CLASS(UMLGuard)
    BRENNIMORE_CLASS(UMLInteraction)
    BRENNIMORE_CLASS(UMLInterface)
    BRENNIMORE_CLASS(UMLMessage)
    BRENNIMORE_CLASS(UMLModel)
    BRENNIMORE_CLASS(UMLModelElement)
    BRENNIMORE_CLASS(UMLNamespace)
    BRENNIMORE_CLASS(UMLNode)
    BRENNIMORE_CLASS(UMLOperation)
    BRENNIMORE_CLASS(UMLPackage)
    BRENNIMORE_CLASS(UMLParameter)
    BRENNIMORE_CLASS(UMLPseudostate)
    BRENNIMORE_CLASS(UMLRequest)
    BRENNIMORE_CLASS(UMLSendAction)
    BRENNIMORE_CLASS(UMLSignal)
    BRENNIMORE_CLASS(UMLSignalEvent)
    BRENNIMORE_CLASS(UMLSimpleState)
    BRENNIMORE_CLASS(UMLState)
    BRENNIMORE_CLASS(UMLStateMachine)
    BRENNIMORE_CLASS(UMLStateVertex)
    BRENNIMORE_CLASS(UMLStereotype)
    BRENNIMORE_CLASS(UMLStructuralFeature)
    BRENNIMORE_CLASS(UMLSubsystem)
    BRENNIMORE_CLASS(UMLTransition)
    BRENNIMORE_CLASS(UMLUninterpretedAction)
    BRENNIMORE_CLASS(UMLUseCase)
    BRENNIMORE_CLASS(UMLDiagram)
    BRENNIMORE_CLASS(UMLDiagramElement)
    BRENNIMORE_CLASS(UMLMultiplicity)
    BRENNIMORE_CLASS(UMLMultiplicityRange)
    BRENNIMORE_CLASS(UMLBooleanExpression)
    BRENNIMORE_CLASS(UMLExpression)
    BRENNIMORE_CLASS(UMLStyle)
    BRENNIMORE_CLASS(UMLGeometry)
    BRENNIMORE_CLASS(UMLElement)
#undef BRENNIMORE_CLASS
    return "UMLBase";
}
