object frmLinkProperties: TfrmLinkProperties
  Width = 330
  Height = 230
  Caption = 'Link Properties'
  BorderStyle = bsDialog
  Position = poScreenCenter
  Font.Name = 'Arial'
  Font.Size = 9
  object lblLinkName: TLabel
    Left = 12
    Top = 10
    Caption = 'Link Name'
  end
  object edtLinkName: TEdit
    Left = 12
    Top = 26
    Width = 298
    Height = 22
  end
  object lblPage: TLabel
    Left = 12
    Top = 54
    Caption = 'Page To Link To'
  end
  object cboPage: TComboBox
    Left = 12
    Top = 70
    Width = 298
    Height = 22
    Style = csDropDownList
  end
  object lblText: TLabel
    Left = 12
    Top = 98
    Caption = 'Text'
  end
  object edtText: TEdit
    Left = 12
    Top = 114
    Width = 298
    Height = 22
  end
  object chkPopup: TCheckBox
    Left = 12
    Top = 146
    Width = 150
    Height = 17
    Caption = 'Popup Link'
  end
  object btnOK: TButton
    Left = 235
    Top = 168
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
end
